#include "fake_hid.h"

#include <windows.h>

// The same declarations the Win32 interface compiles against.
extern "C" {
#include <hidusage.h>
#include <hidpi.h>
#include <hidsdi.h>
}

#include <algorithm>

namespace {

constexpr uint8_t kFailedReadJunk = 0xCC;

// Preparsed data is opaque to its users; the fake hands out the address of this.
int g_preparsedData;

PHIDP_PREPARSED_DATA ThePreparsedData() { return reinterpret_cast<PHIDP_PREPARSED_DATA>(&g_preparsedData); }

std::vector<uint8_t> Copy(PVOID buffer, ULONG length) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    return std::vector<uint8_t>(bytes, bytes + length);
}

}  // namespace

FakeHid& TheFakeHid() {
    static FakeHid state;
    return state;
}

extern "C" {

// The interface links it; these tests do not look at the vendor.
BOOLEAN NTAPI HidD_GetAttributes(HANDLE, PHIDD_ATTRIBUTES) { return FALSE; }

BOOLEAN NTAPI HidD_GetPreparsedData(HANDLE, PHIDP_PREPARSED_DATA* preparsedData) {
    if (!TheFakeHid().hasPreparsedData) return FALSE;
    ++TheFakeHid().preparsedDataFetched;
    *preparsedData = ThePreparsedData();
    return TRUE;
}

BOOLEAN NTAPI HidD_FreePreparsedData(PHIDP_PREPARSED_DATA preparsedData) {
    if (preparsedData != ThePreparsedData()) return FALSE;
    ++TheFakeHid().preparsedDataFreed;
    return TRUE;
}

NTSTATUS NTAPI HidP_GetCaps(PHIDP_PREPARSED_DATA preparsedData, PHIDP_CAPS caps) {
    const FakeHid& fake = TheFakeHid();
    if (!fake.capsSucceed || preparsedData != ThePreparsedData()) return HIDP_STATUS_INVALID_PREPARSED_DATA;
    *caps = HIDP_CAPS{};
    caps->UsagePage = fake.usagePage;
    caps->Usage = fake.usage;
    caps->FeatureReportByteLength = fake.featureReportByteLength;
    return HIDP_STATUS_SUCCESS;
}

BOOLEAN NTAPI HidD_GetProductString(HANDLE, PVOID buffer, ULONG bufferLength) {
    const std::optional<std::u16string>& product = TheFakeHid().productString;
    if (!product) return FALSE;
    std::u16string written = *product + u'\0';
    written.resize(std::min<size_t>(written.size(), bufferLength / sizeof(char16_t)));
    std::copy(written.begin(), written.end(), static_cast<char16_t*>(buffer));
    return TRUE;
}

BOOLEAN NTAPI HidD_SetFeature(HANDLE, PVOID reportBuffer, ULONG reportBufferLength) {
    TheFakeHid().setFeatureBuffers.push_back(Copy(reportBuffer, reportBufferLength));
    return TRUE;
}

BOOLEAN NTAPI HidD_GetFeature(HANDLE, PVOID reportBuffer, ULONG reportBufferLength) {
    FakeHid& fake = TheFakeHid();
    fake.getFeatureBuffers.push_back(Copy(reportBuffer, reportBufferLength));
    if (!fake.readSucceeds) {
        // A failed call promises nothing of the buffer: junk in it catches a caller that keeps it.
        std::fill_n(static_cast<uint8_t*>(reportBuffer), reportBufferLength, kFailedReadJunk);
        // As hid.dll does: a failed call leaves its reason, never the error of whatever ran before.
        ::SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    const size_t written = std::min<size_t>(fake.reply.size(), reportBufferLength);
    std::copy_n(fake.reply.begin(), written, static_cast<uint8_t*>(reportBuffer));
    return TRUE;
}

}  // extern "C"
