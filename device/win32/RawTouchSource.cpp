#include "RawTouchSource.h"

#include "MessageOnlyWindow.h"
#include "PreparsedTouchListing.h"
#include "TouchDeviceChoice.h"
#include "TouchListing.h"
#include "Win32SystemError.h"

extern "C" {
#include <hidsdi.h>
}

#include <utility>

namespace {

constexpr wchar_t kWindowClass[] = L"QuenrickRawTouch";
constexpr UINT kFailedCount = static_cast<UINT>(-1);  // what the raw input calls return on failure
constexpr USHORT kDigitizerPage = 0x0D;
constexpr USHORT kTouchScreen = 0x04;

struct ListedDevice {
    HANDLE handle;
    std::u16string name;
};

// The raw input devices that are touch screens, with their names; the failed call's error otherwise.
struct TouchScreens {
    std::vector<ListedDevice> devices;
    std::string failedCall;
    DWORD error = ERROR_SUCCESS;
};

std::optional<std::u16string> DeviceName(HANDLE device) {
    UINT characters = 0;
    if (::GetRawInputDeviceInfoW(device, RIDI_DEVICENAME, nullptr, &characters) == kFailedCount) return std::nullopt;
    std::wstring name(characters, L'\0');
    if (::GetRawInputDeviceInfoW(device, RIDI_DEVICENAME, name.data(), &characters) == kFailedCount)
        return std::nullopt;
    name.resize(name.find(L'\0') == std::wstring::npos ? name.size() : name.find(L'\0'));
    return std::u16string(name.begin(), name.end());
}

bool IsTouchScreen(HANDLE device) {
    RID_DEVICE_INFO info{};
    info.cbSize = sizeof info;
    UINT size = sizeof info;
    if (::GetRawInputDeviceInfoW(device, RIDI_DEVICEINFO, &info, &size) == kFailedCount) return false;
    return info.dwType == RIM_TYPEHID && info.hid.usUsagePage == kDigitizerPage && info.hid.usUsage == kTouchScreen;
}

TouchScreens ListTouchScreens() {
    TouchScreens screens;
    UINT count = 0;
    if (::GetRawInputDeviceList(nullptr, &count, sizeof(RAWINPUTDEVICELIST)) == kFailedCount)
        return {{}, "GetRawInputDeviceList", ::GetLastError()};
    std::vector<RAWINPUTDEVICELIST> list(count);
    const UINT listed = ::GetRawInputDeviceList(list.data(), &count, sizeof(RAWINPUTDEVICELIST));
    if (listed == kFailedCount) return {{}, "GetRawInputDeviceList", ::GetLastError()};
    list.resize(listed);
    // A device that goes while it is looked at is no touch screen of this list.
    for (const RAWINPUTDEVICELIST& device : list) {
        if (device.dwType != RIM_TYPEHID || !IsTouchScreen(device.hDevice)) continue;
        if (std::optional<std::u16string> name = DeviceName(device.hDevice))
            screens.devices.push_back({device.hDevice, std::move(*name)});
    }
    return screens;
}

// The system's parser reads preparsed data in place: kept in 8-byte units for its alignment.
std::optional<std::vector<uint64_t>> PreparsedData(HANDLE device) {
    UINT bytes = 0;
    if (::GetRawInputDeviceInfoW(device, RIDI_PREPARSEDDATA, nullptr, &bytes) == kFailedCount) return std::nullopt;
    std::vector<uint64_t> data((bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t));
    if (::GetRawInputDeviceInfoW(device, RIDI_PREPARSEDDATA, data.data(), &bytes) == kFailedCount) return std::nullopt;
    return data;
}

// The frame's Contact Count Maximum by a feature read on the touch screen's own device. Windows may refuse
// to open a touch screen; then the contact count's own maximum stands for it.
void ReadDeclaredMaximum(const std::u16string& name, size_t featureLength, FoundTouchScreen& screen) {
    const std::optional<FeatureField>& maximum = screen.layout.contactCountMaximum;
    if (!maximum || featureLength <= 1) return;
    const std::wstring path(name.begin(), name.end());
    // No access asked: what a feature read needs of a device the system holds.
    HANDLE device =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE) {
        screen.maximumFault = TouchSourceFault{"CreateFile", Win32SystemError(::GetLastError())};
        return;
    }
    std::vector<uint8_t> report(featureLength);
    report[0] = maximum->reportId;
    if (::HidD_GetFeature(device, report.data(), static_cast<ULONG>(report.size())))
        screen.declaredMaximum = maximum->field.Read(std::span<const uint8_t>(report).subspan(1));
    else
        screen.maximumFault = TouchSourceFault{"HidD_GetFeature", Win32SystemError(::GetLastError())};
    ::CloseHandle(device);
}

}  // namespace

RawTouchSource::RawTouchSource(const std::u16string& framePath, TouchFeed& feed) : m_feed(feed) { Start(framePath); }

RawTouchSource::~RawTouchSource() {
    if (m_registered) {
        RAWINPUTDEVICE device{kDigitizerPage, kTouchScreen, RIDEV_REMOVE, nullptr};
        ::RegisterRawInputDevices(&device, 1, sizeof device);
    }
    if (m_window != nullptr) ::DestroyWindow(m_window);
}

bool RawTouchSource::Fail(std::string what, DWORD error) {
    m_feed.TouchSourceFailed(TouchSourceFault{std::move(what), Win32SystemError(error)});
    return false;
}

void RawTouchSource::Start(const std::u16string& framePath) {
    const MessageOnlyWindow made = CreateMessageOnlyWindow(kWindowClass, WindowProcedure, this);
    if (made.window == nullptr) {
        m_feed.TouchSourceFailed(TouchSourceFault{made.failedCall, made.error});
        return;
    }
    m_window = made.window;

    const TouchScreens screens = ListTouchScreens();
    if (!screens.failedCall.empty()) {
        Fail(screens.failedCall, screens.error);
        return;
    }
    std::vector<std::u16string> names;
    for (const ListedDevice& device : screens.devices) names.push_back(device.name);
    const TouchDeviceChoice choice = ChooseFrameTouchDevice(framePath, names);
    if (!choice.chosen) {
        m_feed.TouchSourceFailed(TouchSourceFault{choice.why, {}, true});
        return;
    }
    const ListedDevice& chosen = screens.devices[*choice.chosen];

    std::optional<std::vector<uint64_t>> preparsed = PreparsedData(chosen.handle);
    if (!preparsed) {
        Fail("GetRawInputDeviceInfo", ::GetLastError());
        return;
    }
    const PreparsedTouchListing listing =
        ListPreparsedTouchFields(reinterpret_cast<PHIDP_PREPARSED_DATA>(preparsed->data()));
    if (!listing.failedCall.empty()) {
        m_feed.TouchSourceFailed(TouchSourceFault{listing.failedCall, listing.error});
        return;
    }
    TouchDescriptor described = TouchLayoutOfListing(listing.fields);
    if (!described.layout) {
        m_feed.TouchSourceFailed(TouchSourceFault{described.error, {}});
        return;
    }

    // Reports while the owner's windows are in the background too, and word of devices that come and go.
    RAWINPUTDEVICE device{kDigitizerPage, kTouchScreen, RIDEV_INPUTSINK | RIDEV_DEVNOTIFY, m_window};
    if (!::RegisterRawInputDevices(&device, 1, sizeof device)) {
        Fail("RegisterRawInputDevices", ::GetLastError());
        return;
    }
    m_registered = true;
    m_device = chosen.handle;
    FoundTouchScreen screen{std::move(*described.layout), std::nullopt, std::nullopt};
    ReadDeclaredMaximum(chosen.name, listing.featureReportLength, screen);
    // Windows hands every report with an id byte first, 0 where the collection declares no ids.
    m_reportsCarryNoId = screen.layout.reportId == 0;
    m_feed.TouchScreenFound(screen);
}

void RawTouchSource::Receive(HRAWINPUT input) {
    UINT size = 0;
    if (::GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) == kFailedCount) {
        Fail("GetRawInputData", ::GetLastError());
        return;
    }
    m_input.resize(size);
    if (::GetRawInputData(input, RID_INPUT, m_input.data(), &size, sizeof(RAWINPUTHEADER)) == kFailedCount) {
        Fail("GetRawInputData", ::GetLastError());
        return;
    }
    const auto* raw = reinterpret_cast<const RAWINPUT*>(m_input.data());
    // Every touch screen's reports come to the window: only the frame's are its own.
    if (raw->header.dwType != RIM_TYPEHID || raw->header.hDevice != m_device) return;
    const RAWHID& hid = raw->data.hid;
    const size_t header = offsetof(RAWINPUT, data.hid.bRawData);
    // The system says how many reports of how many bytes follow; the buffer it filled has the last word.
    if (hid.dwSizeHid == 0 || header > size || hid.dwCount > (size - header) / hid.dwSizeHid) return;
    for (DWORD i = 0; i < hid.dwCount; ++i) {
        std::span<const uint8_t> report(hid.bRawData + size_t{i} * hid.dwSizeHid, hid.dwSizeHid);
        m_feed.TouchReportReceived(m_reportsCarryNoId ? report.subspan(1) : report);
    }
}

void RawTouchSource::Removed(HANDLE device) {
    if (device != m_device) return;
    m_device = nullptr;
    // The error Windows gives for a call on a device that is gone.
    m_feed.TouchSourceFailed(
        TouchSourceFault{"the frame's touch screen was removed", Win32SystemError(ERROR_DEVICE_NOT_CONNECTED)});
}

LRESULT CALLBACK RawTouchSource::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* source = OwnerOf<RawTouchSource>(window);
    if (source != nullptr && message == WM_INPUT) source->Receive(reinterpret_cast<HRAWINPUT>(lParam));
    if (source != nullptr && message == WM_INPUT_DEVICE_CHANGE && wParam == GIDC_REMOVAL)
        source->Removed(reinterpret_cast<HANDLE>(lParam));
    // The system frees a message's raw input once the default procedure has seen it.
    return ::DefWindowProcW(window, message, wParam, lParam);
}
