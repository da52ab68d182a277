/*
 * Picks the program to test from the process's own command line and turns it into a path that
 * Windows calls accept. ProgramUnderTest splits the line, skips the test's own name and the
 * options, and passes the chosen argument through WindowsPathOf before checking that the file
 * exists. Memory returned by the system calls is released by the deleter that matches its
 * allocator.
 */
#include "harness/program_under_test.h"

#include "harness/harness_error.h"

#include <windows.h>
#include <memory>
#include <shellapi.h>
#include <vector>

namespace e2e {
namespace {

struct LocalFreeDeleter {
    void operator()(void* memory) const { LocalFree(memory); }
};

struct ProcessHeapDeleter {
    void operator()(void* memory) const { HeapFree(GetProcessHeap(), 0, memory); }
};

// Exported by Wine's kernel32 only; the result lives on the process heap.
using DosFileNameFunction = WCHAR* (*)(const char* unixPath);

std::vector<std::wstring> CommandLineArguments() {
    int count = 0;
    const std::unique_ptr<LPWSTR, LocalFreeDeleter> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    if (!arguments) {
        ThrowLastError("CommandLineToArgvW");
    }
    return std::vector<std::wstring>(arguments.get(), arguments.get() + count);
}

std::string Utf8Of(const std::wstring& text) {
    // With length -1 the size counts the terminating null, which pop_back removes: "/a" gives 3,
    // then 2 bytes. A failed conversion gives 0 and ends as an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

}  // namespace

std::filesystem::path WindowsPathOf(const std::wstring& path) {
    const auto dosFileName = reinterpret_cast<DosFileNameFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (dosFileName == nullptr || path.empty() || path.front() != L'/') {
        return path;
    }
    const std::unique_ptr<WCHAR, ProcessHeapDeleter> dosPath(dosFileName(Utf8Of(path).c_str()));
    return dosPath ? std::filesystem::path(dosPath.get()) : std::filesystem::path(path);
}

std::filesystem::path ProgramUnderTest(size_t which) {
    const std::vector<std::wstring> arguments = CommandLineArguments();
    for (size_t i = 1; i < arguments.size(); ++i) {
        // `which` counts down only at non-options, as && stops earlier: with 1 and the arguments
        // -x a.exe b.exe, a.exe takes it to 0 and b.exe is chosen.
        if (!arguments[i].empty() && arguments[i].front() != L'-' && which-- == 0) {
            std::filesystem::path program = WindowsPathOf(arguments[i]);
            if (!std::filesystem::exists(program)) {
                throw HarnessError("the program under test does not exist: " + program.string());
            }
            return program;
        }
    }
    throw HarnessError("name the program under test on the command line");
}

}  // namespace e2e
