/*
 * Splits a HID report descriptor into its short items and applies those that place a report's
 * fields. Next checks an item's length against the bytes left before it reads the data, and moves
 * m_offset only past whole items, so that after a failure it stays on the bad item and a further
 * call fails the same way.
 */
#include "HidItems.h"

#include <array>
#include <utility>

namespace {

constexpr uint8_t kLongItemPrefix = 0xFE;  // then a data size byte, a tag byte and the data
constexpr size_t kLongItemHeaderLength = 3;
constexpr std::array<size_t, 4> kShortItemDataLength{0, 1, 2, 4};  // by the prefix's two low bits
constexpr size_t kBitsPerByte = 8;

}  // namespace

int32_t HidItem::SignedData() const {
    if (dataLength == 0) return 0;
    const size_t bits = dataLength * kBitsPerByte;
    // A full-width value needs no extension, and the subtraction below could overflow with it.
    if (bits >= 32) return static_cast<int32_t>(data);
    // For the byte 0xFF the sign is 0x80: 0xFF ^ 0x80 is 127, less 128 gives -1. 0x7F becomes 255
    // - 128 = 127.
    const uint32_t sign = uint32_t{1} << (bits - 1);
    return static_cast<int32_t>(data ^ sign) - static_cast<int32_t>(sign);
}

std::optional<HidItem> HidItemReader::Next() {
    while (m_offset < m_bytes.size()) {
        const size_t itemOffset = m_offset;
        const size_t left = m_bytes.size() - m_offset;
        const uint8_t prefix = m_bytes[m_offset];
        if (prefix == kLongItemPrefix) {
            // The header test comes first: it makes the size byte readable and keeps the
            // subtraction from wrapping.
            if (left < kLongItemHeaderLength || left - kLongItemHeaderLength < m_bytes[m_offset + 1])
                return Fail("truncated long item");
            m_offset += kLongItemHeaderLength + m_bytes[m_offset + 1];
            continue;
        }
        HidItem item;
        item.offset = itemOffset;
        // Prefix 0x75 splits into one data byte, type 1 (Global) and tag 7 (Report Size).
        item.dataLength = kShortItemDataLength[prefix & 0x03];
        item.type = static_cast<HidItemType>((prefix >> 2) & 0x03);
        item.tag = prefix >> 4;
        if (left - 1 < item.dataLength) return Fail("truncated item");
        for (size_t i = 0; i < item.dataLength; ++i)
            item.data |= uint32_t{m_bytes[m_offset + 1 + i]} << (kBitsPerByte * i);
        m_offset += 1 + item.dataLength;
        return item;
    }
    return std::nullopt;
}

std::optional<HidItem> HidItemReader::Fail(std::string what) {
    m_error = std::move(what) + " at byte " + std::to_string(m_offset);
    return std::nullopt;
}

// Looks at the tag alone, so the caller must check the type first: tag 8 is also a Main item's
// Input. True comes back for a value beyond a limit too, so `error` must be read as well.
bool ApplyReportGlobal(const HidItem& item, HidReportGlobals& globals, std::string& error) {
    using namespace hid_global_tag;
    error.clear();
    switch (item.tag) {
    case kUsagePage: globals.usagePage = static_cast<uint16_t>(item.data); break;
    case kReportSize:
        if (item.data > kHidMaxReportSize)
            error = "Report Size above " + std::to_string(kHidMaxReportSize);
        else
            globals.reportSize = item.data;
        break;
    case kReportCount:
        if (item.data > kHidMaxReportCount)
            error = "Report Count above " + std::to_string(kHidMaxReportCount);
        else
            globals.reportCount = item.data;
        break;
    case kReportId:
        if (item.data == 0 || item.data > kHidMaxReportId)
            error = "Report ID " + std::to_string(item.data);
        else
            globals.reportId = static_cast<uint8_t>(item.data);
        break;
    default: return false;
    }
    return true;
}
