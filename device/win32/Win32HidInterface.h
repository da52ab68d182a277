#pragma once
// One opened HID interface of the system, reached through hid.dll. Owns its handle. Its feature calls
// are padded to the declared feature report length, which TopLevelUsage keeps from the capabilities
// it reads for discovery.

#include "PaddedHidInterface.h"

#include <windows.h>

class Win32HidInterface final : public PaddedHidInterface {
public:
    explicit Win32HidInterface(HANDLE handle) : m_handle(handle) {}
    ~Win32HidInterface() override;
    Win32HidInterface(const Win32HidInterface&) = delete;
    Win32HidInterface& operator=(const Win32HidInterface&) = delete;

    std::optional<uint16_t> VendorId() override;
    std::optional<HidUsage> TopLevelUsage() override;

private:
    void SendFeatureBuffer(uint8_t* buffer, size_t length) override;
    bool ReadFeatureBuffer(uint8_t* buffer, size_t length) override;

    HANDLE m_handle;
};
