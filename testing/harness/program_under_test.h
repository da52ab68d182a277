#pragma once
// The program a test drives, named on the test's command line by the test runner.

#include <filesystem>
#include <string>

namespace e2e {

// The first command-line argument that is not an option (options, doctest's included, start with '-'),
// as a Windows path; with `which`, the which-th after it (a test of two programs names both). Throws
// HarnessError when there is none or the file does not exist.
std::filesystem::path ProgramUnderTest(size_t which = 0);

// The runner on Linux names files by their Unix paths; under Wine those are reached through a DOS drive
// (wine_get_dos_file_name). Any other path, and every path on Windows, is returned unchanged.
std::filesystem::path WindowsPathOf(const std::wstring& path);

}  // namespace e2e
