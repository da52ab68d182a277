#pragma once
// The language of the program's message boxes' own buttons.

#include <windows.h>

// English whatever the interface language.
inline constexpr WORD kMessageBoxButtonLanguage = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
