#pragma once
// One opened HID interface of the system, reached through hid.dll. Owns its handle.

#include "HidInterface.h"
#include "HidListing.h"

#include <windows.h>

#include <atomic>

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
    uint32_t LastCallError() const override { return m_lastCallError.load(); }

    // What hid.dll tells of an open handle; nullopt when it cannot tell.
    static std::optional<HidAttributes> ReadAttributes(HANDLE handle);
    static std::optional<HidCapabilities> ReadCapabilities(HANDLE handle);

private:
    void RememberCallResult(bool succeeded) { m_lastCallError.store(succeeded ? ERROR_SUCCESS : ::GetLastError()); }

    HANDLE m_handle;
    std::atomic<DWORD> m_lastCallError{ERROR_SUCCESS};
};
