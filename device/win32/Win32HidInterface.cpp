#include "Win32HidInterface.h"

// The HID headers of the cross toolchain lack C linkage of their own.
extern "C" {
#include <hidusage.h>
#include <hidpi.h>
#include <hidsdi.h>
}

namespace {

// A USB string descriptor carries at most 126 UTF-16 units; one more for the terminating zero.
constexpr size_t kProductStringCapacity = 127;

}  // namespace

Win32HidInterface::~Win32HidInterface() { ::CloseHandle(m_handle); }

std::optional<std::u16string> Win32HidInterface::ReadProductString(HANDLE handle) {
    wchar_t text[kProductStringCapacity] = {};
    if (!::HidD_GetProductString(handle, text, sizeof text)) return std::nullopt;
    // The device's own bytes: not necessarily ended by a zero within the buffer.
    size_t length = 0;
    while (length < kProductStringCapacity && text[length] != L'\0') ++length;
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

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
    SetDeclaredFeatureLength(capabilities->featureReportLength);
    return capabilities->usage;
}

namespace {

// The outcome of a hid.dll call: a failure that leaves no error code behind must still read as a failure.
SystemError CallResult(BOOLEAN succeeded) {
    if (succeeded) return {};
    const DWORD error = ::GetLastError();
    return Win32SystemError(error != ERROR_SUCCESS ? error : ERROR_GEN_FAILURE);
}

}  // namespace

SystemError Win32HidInterface::SendFeatureBuffer(uint8_t* buffer, size_t length) {
    return CallResult(::HidD_SetFeature(m_handle, buffer, static_cast<ULONG>(length)));
}

SystemError Win32HidInterface::ReadFeatureBuffer(uint8_t* buffer, size_t length) {
    return CallResult(::HidD_GetFeature(m_handle, buffer, static_cast<ULONG>(length)));
}
