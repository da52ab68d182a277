#include "Win32HidInterface.h"

// The HID headers of the cross toolchain lack C linkage of their own.
extern "C" {
#include <hidusage.h>
#include <hidpi.h>
#include <hidsdi.h>
}

Win32HidInterface::~Win32HidInterface() { ::CloseHandle(m_handle); }

std::optional<uint16_t> Win32HidInterface::VendorId() {
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof(attributes);
    if (!::HidD_GetAttributes(m_handle, &attributes)) return std::nullopt;
    return attributes.VendorID;
}

std::optional<HidUsage> Win32HidInterface::TopLevelUsage() {
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (!::HidD_GetPreparsedData(m_handle, &preparsed)) return std::nullopt;
    HIDP_CAPS caps{};
    const NTSTATUS status = ::HidP_GetCaps(preparsed, &caps);
    ::HidD_FreePreparsedData(preparsed);
    if (status != HIDP_STATUS_SUCCESS) return std::nullopt;
    SetDeclaredFeatureLength(caps.FeatureReportByteLength);
    return HidUsage{caps.UsagePage, caps.Usage};
}

void Win32HidInterface::SendFeatureBuffer(uint8_t* buffer, size_t length) {
    ::HidD_SetFeature(m_handle, buffer, static_cast<ULONG>(length));
}

bool Win32HidInterface::ReadFeatureBuffer(uint8_t* buffer, size_t length) {
    return ::HidD_GetFeature(m_handle, buffer, static_cast<ULONG>(length));
}
