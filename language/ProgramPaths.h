#pragma once
// Paths beside the running executable.

#include <optional>
#include <string>

// The executable's full path; nullopt when it is longer than the program accepts.
std::optional<std::wstring> ExecutablePath();
// The executable's path with its last four characters (".exe") replaced by ".ini".
std::wstring SettingsPathFor(const std::wstring& executablePath);
// The directory part of a path, up to and including its last backslash.
std::wstring DirectoryOf(const std::wstring& path);
