#pragma once
// One opened HID interface of the system, reached through hid.dll. Owns its handle.

#include "HidInterface.h"

#include <windows.h>

class Win32HidInterface final : public HidInterface {
public:
    explicit Win32HidInterface(HANDLE handle) : m_handle(handle) {}
    ~Win32HidInterface() override;
    Win32HidInterface(const Win32HidInterface&) = delete;
    Win32HidInterface& operator=(const Win32HidInterface&) = delete;

    std::optional<uint16_t> VendorId() override;
    std::optional<HidUsage> TopLevelUsage() override;
    void SetFeature(const uint8_t* frame, size_t length) override;
    bool GetFeature(uint8_t* buffer, size_t length) override;

private:
    HANDLE m_handle;
};
