#include "Win32HidInterface.h"

// The HID headers of the cross toolchain lack C linkage of their own.
extern "C" {
#include <hidusage.h>
#include <hidpi.h>
#include <hidsdi.h>
}

#include <vector>

Win32HidInterface::~Win32HidInterface() { ::CloseHandle(m_handle); }

std::optional<HidAttributes> Win32HidInterface::ReadAttributes(HANDLE handle) {
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof(attributes);
    if (!::HidD_GetAttributes(handle, &attributes)) return std::nullopt;
    return HidAttributes{attributes.VendorID, attributes.ProductID, attributes.VersionNumber};
}

std::optional<HidCapabilities> Win32HidInterface::ReadCapabilities(HANDLE handle) {
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (!::HidD_GetPreparsedData(handle, &preparsed)) return std::nullopt;
    HIDP_CAPS caps{};
    const NTSTATUS status = ::HidP_GetCaps(preparsed, &caps);
    ::HidD_FreePreparsedData(preparsed);
    if (status != HIDP_STATUS_SUCCESS) return std::nullopt;
    return HidCapabilities{HidUsage{caps.UsagePage, caps.Usage}, caps.InputReportByteLength,
                           caps.OutputReportByteLength, caps.FeatureReportByteLength};
}

std::optional<uint16_t> Win32HidInterface::VendorId() {
    const std::optional<HidAttributes> attributes = ReadAttributes(m_handle);
    if (!attributes) return std::nullopt;
    return attributes->vendorId;
}

std::optional<HidUsage> Win32HidInterface::TopLevelUsage() {
    const std::optional<HidCapabilities> capabilities = ReadCapabilities(m_handle);
    if (!capabilities) return std::nullopt;
    return capabilities->usage;
}

void Win32HidInterface::SetFeature(const uint8_t* frame, size_t length) {
    // hid.dll takes a writable buffer even for sending.
    std::vector<uint8_t> report(frame, frame + length);
    RememberCallResult(::HidD_SetFeature(m_handle, report.data(), static_cast<ULONG>(report.size())));
}

bool Win32HidInterface::GetFeature(uint8_t* buffer, size_t length) {
    // Read into a copy so that a failed read leaves the caller's buffer exactly as it was.
    std::vector<uint8_t> report(buffer, buffer + length);
    const bool read = ::HidD_GetFeature(m_handle, report.data(), static_cast<ULONG>(report.size()));
    RememberCallResult(read);
    if (!read) return false;
    std::copy(report.begin(), report.end(), buffer);
    return true;
}
