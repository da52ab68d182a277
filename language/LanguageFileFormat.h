#pragma once
// The language file's own section, read for the language it states and for its font.

#include <windows.h>

inline constexpr const wchar_t* kLanguageSection = L"Language";
