#include "PreparsedTouchListing.h"

#include "HidItems.h"

#include <bit>
#include <cstdio>
#include <optional>

namespace {

constexpr uint32_t kBitsPerByte = 8;
constexpr uint32_t kIdBits = kBitsPerByte;  // every report the system hands starts with its id byte
constexpr uint32_t kWidestValue = 32;       // what HidP_SetUsageValue can set

// A field the tool reads holds a value of its own: not padding, not an index into an array of usages.
bool IsVariable(USHORT mainItemData) {
    return (mainItemData & kHidVariableField) != 0 && (mainItemData & kHidConstantField) == 0;
}

// The system parser's failures are status codes of its own, not Windows errors: kept as they are, in hex
// as the system's headers write them.
SystemError ParserStatus(NTSTATUS status) {
    char words[sizeof "HID parser status 0x00000000"];
    std::snprintf(words, sizeof words, "HID parser status 0x%08lX", static_cast<unsigned long>(status));
    return SystemError(static_cast<uint32_t>(status), words);
}

// Where a field sits: the bits that differ between an empty report and the one the parser set it in.
struct FoundBits {
    uint32_t offset = 0;  // after the id byte
    uint32_t size = 0;
};

std::optional<FoundBits> ChangedBits(const std::vector<char>& empty, const std::vector<char>& set) {
    std::optional<uint32_t> first, last;
    for (size_t byte = 0; byte < set.size(); ++byte) {
        const uint8_t changed = static_cast<uint8_t>(empty[byte] ^ set[byte]);
        if (changed == 0) continue;
        const uint32_t base = static_cast<uint32_t>(byte) * kBitsPerByte;
        if (!first) first = base + static_cast<uint32_t>(std::countr_zero(changed));
        last = base + kBitsPerByte - 1 - static_cast<uint32_t>(std::countl_zero(changed));
    }
    if (!first || *first < kIdBits) return std::nullopt;
    return FoundBits{*first - kIdBits, *last - *first + 1};
}

class Lister {
public:
    Lister(PHIDP_PREPARSED_DATA preparsed, const HIDP_CAPS& caps) : m_preparsed(preparsed), m_caps(caps) {}

    PreparsedTouchListing Run() {
        m_listing.inputReportLength = m_caps.InputReportByteLength;
        m_listing.featureReportLength = m_caps.FeatureReportByteLength;
        if (ListButtons(HidP_Input, m_caps.NumberInputButtonCaps) &&
            ListValues(HidP_Input, m_caps.NumberInputValueCaps))
            ListValues(HidP_Feature, m_caps.NumberFeatureValueCaps);
        return std::move(m_listing);
    }

private:
    size_t ReportLength(HIDP_REPORT_TYPE type) const {
        return type == HidP_Input ? m_caps.InputReportByteLength : m_caps.FeatureReportByteLength;
    }

    bool Failed(const char* call, NTSTATUS status) {
        m_listing.failedCall = call;
        m_listing.error = ParserStatus(status);
        return false;
    }

    // Buttons (Tip Switch, Confidence) are one bit each, 0 or 1.
    bool ListButtons(HIDP_REPORT_TYPE type, USHORT count) {
        if (count == 0) return true;
        std::vector<HIDP_BUTTON_CAPS> buttons(count);
        const NTSTATUS status = ::HidP_GetButtonCaps(type, buttons.data(), &count, m_preparsed);
        if (status != HIDP_STATUS_SUCCESS) return Failed("HidP_GetButtonCaps", status);
        for (const HIDP_BUTTON_CAPS& button : buttons) {
            if (button.IsRange || !IsVariable(button.BitField)) continue;  // the touch fields are buttons of their own
            USAGE usage = button.NotRange.Usage;
            ListedTouchField field = Field(type, button.ReportID, button.UsagePage, usage, button.LinkCollection);
            field.logicalMaximum = 1;
            std::vector<char> report = EmptyReport(type, button.ReportID);
            ULONG usages = 1;
            if (::HidP_SetUsages(type, button.UsagePage, button.LinkCollection, &usage, &usages, m_preparsed,
                                 report.data(), static_cast<ULONG>(report.size())) != HIDP_STATUS_SUCCESS)
                continue;  // a button the parser cannot set is no field the tool can read
            Place(std::move(field), EmptyReport(type, button.ReportID), report);
        }
        return true;
    }

    bool ListValues(HIDP_REPORT_TYPE type, USHORT count) {
        if (count == 0) return true;
        std::vector<HIDP_VALUE_CAPS> values(count);
        const NTSTATUS status = ::HidP_GetValueCaps(type, values.data(), &count, m_preparsed);
        if (status != HIDP_STATUS_SUCCESS) return Failed("HidP_GetValueCaps", status);
        for (const HIDP_VALUE_CAPS& value : values) {
            // Arrays of values and ranges of usages name no single contact's field.
            if (value.IsRange || !IsVariable(value.BitField) || value.ReportCount != 1 || value.BitSize == 0 ||
                value.BitSize > kWidestValue)
                continue;
            ListedTouchField field =
                Field(type, value.ReportID, value.UsagePage, value.NotRange.Usage, value.LinkCollection);
            field.logicalMinimum = value.LogicalMin;
            field.logicalMaximum = value.LogicalMax;
            field.physicalMinimum = value.PhysicalMin;
            field.physicalMaximum = value.PhysicalMax;
            field.unit = value.Units;
            field.unitExponent = value.UnitsExp;
            const ULONG allOnes = value.BitSize == kWidestValue ? ~ULONG{0} : (ULONG{1} << value.BitSize) - 1;
            std::vector<char> report = EmptyReport(type, value.ReportID);
            if (::HidP_SetUsageValue(type, value.UsagePage, value.LinkCollection, value.NotRange.Usage, allOnes,
                                     m_preparsed, report.data(),
                                     static_cast<ULONG>(report.size())) != HIDP_STATUS_SUCCESS)
                continue;
            Place(std::move(field), EmptyReport(type, value.ReportID), report);
        }
        return true;
    }

    static ListedTouchField Field(HIDP_REPORT_TYPE type, UCHAR reportId, USAGE page, USAGE usage, USHORT collection) {
        ListedTouchField field;
        field.feature = type == HidP_Feature;
        field.reportId = reportId;
        field.usage = HidUsage{page, usage};
        field.collection = collection;
        return field;
    }

    std::vector<char> EmptyReport(HIDP_REPORT_TYPE type, UCHAR reportId) const {
        std::vector<char> report(ReportLength(type));
        if (!report.empty()) report[0] = static_cast<char>(reportId);
        return report;
    }

    void Place(ListedTouchField field, const std::vector<char>& empty, const std::vector<char>& set) {
        const std::optional<FoundBits> bits = ChangedBits(empty, set);
        if (!bits) return;
        field.bitOffset = bits->offset;
        field.bitSize = bits->size;
        m_listing.fields.push_back(field);
    }

    PHIDP_PREPARSED_DATA m_preparsed;
    HIDP_CAPS m_caps;
    PreparsedTouchListing m_listing;
};

}  // namespace

PreparsedTouchListing ListPreparsedTouchFields(PHIDP_PREPARSED_DATA preparsed) {
    HIDP_CAPS caps{};
    const NTSTATUS status = ::HidP_GetCaps(preparsed, &caps);
    if (status != HIDP_STATUS_SUCCESS) {
        PreparsedTouchListing failed;
        failed.failedCall = "HidP_GetCaps";
        failed.error = ParserStatus(status);
        return failed;
    }
    return Lister(preparsed, caps).Run();
}
