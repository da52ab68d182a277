#pragma once
// Paths beside the running executable.

#include <windows.h>
#include <string>

// Paths longer than this are not used: the program then behaves as if there were no language file.
inline constexpr size_t kMaxPathLength = MAX_PATH - 1;

// The executable's full path, or, when that is longer than kMaxPathLength, a longer string that the
// program does not use; empty when it cannot be had.
std::wstring ExecutablePath();
// The executable's path with its last four characters (".exe") replaced by ".ini".
std::wstring SettingsPathFor(const std::wstring& executablePath);
// The directory part of a path, up to and including its last backslash.
std::wstring DirectoryOf(const std::wstring& path);
