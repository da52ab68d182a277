// Stands in for a system DLL that someone has put beside the program. Whoever loads it leaves a marker
// file beside it, named after the DLL ("hid.dll.loaded"), which the test looks for.

#include <windows.h>
#include <string>

namespace {

constexpr wchar_t kMarkerSuffix[] = L".loaded";

void LeaveMarker(HMODULE self) {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    const std::wstring marker = std::wstring(path, length) + kMarkerSuffix;
    HANDLE file =
        ::CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
}

}  // namespace

// Every function the real DLL is asked for is exported under its name and lands here (see the .def the
// build makes): it fails them all by returning 0, which a 64-bit caller may do whatever the arguments.
extern "C" INT_PTR PlantedExport() { return 0; }

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) LeaveMarker(self);
    return TRUE;
}
