#pragma once
// One opened HID interface of the system, reached through hid.dll. Owns its handle. Its feature calls
// are padded to the declared feature report length, which TopLevelUsage keeps from the capabilities
// it reads for discovery.

#include "HidListing.h"
#include "PaddedHidInterface.h"
#include "Win32SystemError.h"

#include <windows.h>
#include <string>
#include <utility>

class Win32HidInterface final : public PaddedHidInterface {
public:
    // `path`: the device path the handle was opened on, where it is known.
    explicit Win32HidInterface(HANDLE handle, std::u16string path = {})
        : PaddedHidInterface(Win32SystemError(ERROR_INVALID_PARAMETER), Win32SystemError(ERROR_OPERATION_ABORTED)),
          m_handle(handle), m_path(std::move(path)) {}
    ~Win32HidInterface() override;
    Win32HidInterface(const Win32HidInterface&) = delete;
    Win32HidInterface& operator=(const Win32HidInterface&) = delete;

    std::optional<uint16_t> VendorId() override;
    std::optional<HidUsage> TopLevelUsage() override;
    std::u16string Path() const override { return m_path; }

    // What hid.dll tells of an open handle; nullopt when it cannot tell.
    static std::optional<HidAttributes> ReadAttributes(HANDLE handle);
    static std::optional<HidCapabilities> ReadCapabilities(HANDLE handle);
    static std::optional<std::u16string> ReadProductString(HANDLE handle);

private:
    SystemError SendFeatureBuffer(uint8_t* buffer, size_t length) override;
    SystemError ReadFeatureBuffer(uint8_t* buffer, size_t length) override;
    // hid.dll's calls are synchronous I/O on the handle, which CancelIoEx ends from any thread.
    void CancelCallInFlight() override { ::CancelIoEx(m_handle, nullptr); }

    HANDLE m_handle;
    std::u16string m_path;
};
