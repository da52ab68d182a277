#include "Win32HidEnumerator.h"

#include "SystemDlls.h"
#include "Win32HidInterface.h"

// The HID headers of the cross toolchain lack C linkage of their own.
extern "C" {
#include <hidusage.h>
#include <hidpi.h>
#include <hidsdi.h>
}

#include <vector>

namespace {

// The interface's device path, or an empty string when SetupAPI cannot give it.
std::wstring DevicePath(HDEVINFO deviceList, SP_DEVICE_INTERFACE_DATA& interfaceData) {
    DWORD requiredSize = 0;
    ::SetupDiGetDeviceInterfaceDetailW(deviceList, &interfaceData, nullptr, 0, &requiredSize, nullptr);
    if (requiredSize < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return {};
    std::vector<BYTE> buffer(requiredSize);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!::SetupDiGetDeviceInterfaceDetailW(deviceList, &interfaceData, detail, requiredSize, nullptr, nullptr))
        return {};
    return detail->DevicePath;
}

}  // namespace

bool Win32HidEnumerator::LibrariesAvailable() {
    static const bool available = SystemDllAvailable(L"hid.dll") && SystemDllAvailable(L"setupapi.dll");
    return available;
}

Win32HidEnumerator::Win32HidEnumerator() {
    ::HidD_GetHidGuid(&m_hidClass);
    m_deviceList = ::SetupDiGetClassDevsW(&m_hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
}

Win32HidEnumerator::~Win32HidEnumerator() {
    if (m_deviceList != INVALID_HANDLE_VALUE) ::SetupDiDestroyDeviceInfoList(m_deviceList);
}

std::optional<std::wstring> Win32HidEnumerator::NextPath() {
    if (m_deviceList == INVALID_HANDLE_VALUE) return std::nullopt;  // a list that cannot be made is empty
    for (;;) {
        SP_DEVICE_INTERFACE_DATA interfaceData{};
        interfaceData.cbSize = sizeof(interfaceData);
        if (!::SetupDiEnumDeviceInterfaces(m_deviceList, nullptr, &m_hidClass, m_nextIndex++, &interfaceData))
            return std::nullopt;
        std::wstring path = DevicePath(m_deviceList, interfaceData);
        if (!path.empty()) return path;
    }
}

HANDLE Win32HidEnumerator::OpenForExchanges(const std::wstring& path) {
    return ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
}

std::unique_ptr<HidInterface> Win32HidEnumerator::OpenNext() {
    while (const std::optional<std::wstring> path = NextPath()) {
        // Opened for overlapped I/O, as discovery has always opened the frame, although no call on the
        // handle passes an OVERLAPPED: the system then does not serialise the requests on the handle as
        // it does on a synchronous one. The price, as the system documents it: a synchronous call on an
        // overlapped handle waits on the file object's own event, which every request on the handle
        // signals, so two threads' calls in flight at once can complete on each other's event (undefined
        // results). Only the frame worker's thread makes calls on the handle, one at a time.
        HANDLE handle = OpenForExchanges(*path);
        // Interfaces the system holds exclusively (keyboards, mice) cannot be opened; they are not the frame.
        if (handle == INVALID_HANDLE_VALUE) continue;
        return std::make_unique<Win32HidInterface>(handle, std::u16string(path->begin(), path->end()));
    }
    return nullptr;
}
