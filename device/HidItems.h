// The items of a HID report descriptor, one after another: the one walker every reader of a descriptor
// (the collections discovery needs, the touch collection's fields) builds on. Pure and portable.
#pragma once

#include "HidInterface.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

enum class HidItemType : uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };

namespace hid_main_tag {
constexpr uint8_t kInput = 0x8;
constexpr uint8_t kOutput = 0x9;
constexpr uint8_t kCollection = 0xA;
constexpr uint8_t kFeature = 0xB;
constexpr uint8_t kEndCollection = 0xC;
}  // namespace hid_main_tag

namespace hid_global_tag {
constexpr uint8_t kUsagePage = 0x0;
constexpr uint8_t kLogicalMinimum = 0x1;
constexpr uint8_t kLogicalMaximum = 0x2;
constexpr uint8_t kPhysicalMinimum = 0x3;
constexpr uint8_t kPhysicalMaximum = 0x4;
constexpr uint8_t kUnitExponent = 0x5;
constexpr uint8_t kUnit = 0x6;
constexpr uint8_t kReportSize = 0x7;
constexpr uint8_t kReportId = 0x8;
constexpr uint8_t kReportCount = 0x9;
constexpr uint8_t kPush = 0xA;
constexpr uint8_t kPop = 0xB;
}  // namespace hid_global_tag

namespace hid_local_tag {
constexpr uint8_t kUsage = 0x0;
constexpr uint8_t kUsageMinimum = 0x1;
constexpr uint8_t kUsageMaximum = 0x2;
}  // namespace hid_local_tag

// The Input, Output and Feature items' data bit that marks a constant field (padding).
constexpr uint32_t kHidConstantField = 0x01;
// The same items' data bit that marks each field a value of its own (a variable), not an array index.
constexpr uint32_t kHidVariableField = 0x02;

struct HidItem {
    HidItemType type = HidItemType::Main;
    uint8_t tag = 0;
    size_t dataLength = 0;  // 0, 1, 2 or 4 bytes
    uint32_t data = 0;      // little-endian, unsigned
    size_t offset = 0;      // where the item starts in the descriptor

    // The data as the signed number the item carries (logical and physical ranges): its top bit is the sign.
    int32_t SignedData() const;
};

// A usage of four bytes carries its usage page in its high half.
constexpr size_t kHidExtendedUsageLength = 4;

// Linux refuses a descriptor beyond these (hid-core), so no hidraw node carries one; they also keep
// the sums of bits far from overflowing.
constexpr uint32_t kHidMaxReportSize = 256;
constexpr uint32_t kHidMaxReportCount = 12288;
constexpr uint32_t kHidMaxReportId = 255;
// Linux's HID_MAX_BUFFER_SIZE: it refuses a descriptor with a longer report, report id byte included.
constexpr size_t kHidMaxReportLength = 16384;

// The globals that place a report's fields, which every reader of a descriptor keeps.
struct HidReportGlobals {
    uint16_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

// Applies a global item that is a Usage Page, Report Size, Report Count or Report ID to `globals`, within
// the limits above. False for any other item, which is left to the caller; `error` says why an item beyond a limit was not
// applied, and is empty otherwise.
bool ApplyReportGlobal(const HidItem& item, HidReportGlobals& globals, std::string& error);

// A usage as declared: a short one takes the usage page in effect when its main item comes.
struct HidDeclaredUsage {
    uint32_t value = 0;
    bool carriesPage = false;

    HidUsage Resolve(uint16_t usagePage) const {
        if (carriesPage) return HidUsage{static_cast<uint16_t>(value >> 16), static_cast<uint16_t>(value & 0xFFFF)};
        return HidUsage{usagePage, static_cast<uint16_t>(value)};
    }
};

class HidItemReader {
public:
    explicit HidItemReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    // The next short item; long items, reserved for future use and declaring nothing, are passed over.
    // nullopt at the end, or when an item is cut short: then Error() says so with the item's offset.
    std::optional<HidItem> Next();
    const std::string& Error() const { return m_error; }

private:
    std::optional<HidItem> Fail(std::string what);

    std::span<const uint8_t> m_bytes;
    size_t m_offset = 0;
    std::string m_error;
};
