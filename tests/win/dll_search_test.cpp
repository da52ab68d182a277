// The two defences against a DLL planted beside the program, each alone: the system folder's copy loaded
// by its full path, and the DLL search narrowed to the system folder. In a program each hides the other's
// fault, so here each is tried without the other. The test program sits in a folder of its own with a
// planted hid.dll and setupapi.dll beside it, and its environment tells Wine's loader to take such files
// over its own, as Windows does.
#include "SystemDlls.h"

#include <windows.h>
#include <doctest/doctest.h>
#include <filesystem>
#include <string>

namespace {

// A folder as Windows compares them: case does not count.
std::string Folder(const std::filesystem::path& path) {
    std::wstring text = path.wstring();
    ::CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
    return std::filesystem::path(text).string();
}

// The folder a loaded module's file is in; empty for no module.
std::string FolderOf(HMODULE module) {
    wchar_t path[MAX_PATH];
    const DWORD length = module ? ::GetModuleFileNameW(module, path, MAX_PATH) : 0;
    if (length == 0 || length >= MAX_PATH) return {};
    return Folder(std::filesystem::path(std::wstring(path, length)).parent_path());
}

std::string SystemFolder() {
    wchar_t path[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(path, MAX_PATH);
    REQUIRE((length > 0 && length < MAX_PATH));
    return Folder(std::wstring(path, length));
}

}  // namespace

TEST_CASE("each defence alone keeps a DLL planted beside the program out") {
    const std::string programFolder = FolderOf(::GetModuleHandleW(nullptr));
    const std::string systemFolder = SystemFolder();

    // What each defence must prevent: while the search still takes in the program's folder, a load by the
    // bare name gets the planted file.
    REQUIRE_FALSE(::GetModuleHandleW(L"setupapi.dll"));
    const HMODULE planted = ::LoadLibraryW(L"setupapi.dll");
    REQUIRE(FolderOf(planted) == programFolder);
    REQUIRE(::FreeLibrary(planted));
    REQUIRE_FALSE(::GetModuleHandleW(L"setupapi.dll"));

    // The full-path load, with the search as Windows leaves a program that does not narrow it.
    REQUIRE_FALSE(::GetModuleHandleW(L"hid.dll"));
    CHECK(SystemDllAvailable(L"hid.dll"));
    CHECK(FolderOf(::GetModuleHandleW(L"hid.dll")) == systemFolder);

    // The narrowed search, with a load by the bare name.
    RestrictDllSearchToSystemFolder();
    CHECK(FolderOf(::LoadLibraryW(L"setupapi.dll")) == systemFolder);
}
