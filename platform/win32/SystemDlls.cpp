#include "SystemDlls.h"

#include <windows.h>
#include <string>

void RestrictDllSearchToSystemFolder() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    if (!kernel) return;
    // Through the generic function type, the one GCC accepts as a go-between without a warning.
    auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
        reinterpret_cast<void (*)()>(::GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (setDefaultDllDirectories) setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool SystemDllAvailable(const wchar_t* fileName) { return LoadSystemDll(fileName) != nullptr; }

HMODULE LoadSystemDll(const wchar_t* fileName) {
    // A full path, so the answer is the system folder's copy also where the search cannot be narrowed.
    wchar_t systemFolder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(systemFolder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(systemFolder, length) + L"\\" + fileName;
    return ::LoadLibraryExW(path.c_str(), nullptr, 0);
}
