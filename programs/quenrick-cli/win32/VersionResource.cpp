#include "VersionResource.h"

#include <windows.h>
#include <cstring>

// Read from the module's resource section directly: the version functions of version.dll would add a
// DLL to load for one number.
std::string OwnFileVersion() {
    HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    HGLOBAL loaded = found ? ::LoadResource(nullptr, found) : nullptr;
    const auto* data = static_cast<const BYTE*>(loaded ? ::LockResource(loaded) : nullptr);
    if (!data) return "unknown";
    const DWORD size = ::SizeofResource(nullptr, found);
    // The fixed record follows the block's header on a 32-bit boundary; find it by its signature.
    for (DWORD offset = 0; offset + sizeof(VS_FIXEDFILEINFO) <= size; offset += sizeof(DWORD)) {
        VS_FIXEDFILEINFO info;
        std::memcpy(&info, data + offset, sizeof info);
        if (info.dwSignature != VS_FFI_SIGNATURE) continue;
        return std::to_string(HIWORD(info.dwFileVersionMS)) + "." + std::to_string(LOWORD(info.dwFileVersionMS)) + "." +
               std::to_string(HIWORD(info.dwFileVersionLS)) + "." + std::to_string(LOWORD(info.dwFileVersionLS));
    }
    return "unknown";
}
