#pragma once
// Paths beside the running executable.

#include <windows.h>
#include <optional>
#include <string>

// Paths longer than this are not used: the program then behaves as if there were no language file.
inline constexpr size_t kMaxPathLength = MAX_PATH - 1;

// The executable's full path; nullopt when it is longer than the program accepts.
std::optional<std::wstring> ExecutablePath();
// The executable's path with its last four characters (".exe") replaced by ".ini".
std::wstring SettingsPathFor(const std::wstring& executablePath);
// The directory part of a path, up to and including its last backslash.
std::wstring DirectoryOf(const std::wstring& path);
