#include "ReportDescriptor.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace {

// --- Item layout ------------------------------------------------------------------------------
constexpr uint8_t kLongItemPrefix = 0xFE;  // then a data size byte, a tag byte and the data
constexpr size_t kLongItemHeaderLength = 3;
constexpr std::array<size_t, 4> kShortItemDataLength{0, 1, 2, 4};  // by the prefix's two low bits
constexpr size_t kExtendedUsageLength = 4;  // a usage of four bytes carries its usage page in the high half

enum class ItemType : uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };

namespace main_tag {
constexpr uint8_t kInput = 0x8;
constexpr uint8_t kOutput = 0x9;
constexpr uint8_t kCollection = 0xA;
constexpr uint8_t kFeature = 0xB;
constexpr uint8_t kEndCollection = 0xC;
}  // namespace main_tag

namespace global_tag {
constexpr uint8_t kUsagePage = 0x0;
constexpr uint8_t kReportSize = 0x7;
constexpr uint8_t kReportId = 0x8;
constexpr uint8_t kReportCount = 0x9;
constexpr uint8_t kPush = 0xA;
constexpr uint8_t kPop = 0xB;
}  // namespace global_tag

namespace local_tag {
constexpr uint8_t kUsage = 0x0;
constexpr uint8_t kUsageMinimum = 0x1;
constexpr uint8_t kUsageMaximum = 0x2;
}  // namespace local_tag

// Linux refuses a descriptor beyond these (hid-core), so no hidraw node carries one; they also keep
// the sums of bits far from overflowing.
constexpr uint32_t kMaxReportSize = 256;
constexpr uint32_t kMaxReportCount = 12288;
constexpr uint32_t kMaxReportId = 255;
// Linux's HID_MAX_BUFFER_SIZE: it refuses a descriptor with a longer report, report id byte included.
constexpr size_t kMaxReportLength = 16384;

constexpr size_t kBitsPerByte = 8;

struct GlobalState {
    uint16_t usagePage = 0;
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint8_t reportId = 0;
};

// A report as Linux keeps it: one per kind and id for the whole descriptor, whichever collections
// declare its items.
using ReportKey = std::pair<uint8_t, uint8_t>;  // main item tag (input, output, feature), report id

// A usage as declared: a short one takes the usage page in effect when its main item comes.
struct DeclaredUsage {
    uint32_t value = 0;
    bool carriesPage = false;

    HidUsage Resolve(uint16_t usagePage) const {
        if (carriesPage) return HidUsage{static_cast<uint16_t>(value >> 16), static_cast<uint16_t>(value & 0xFFFF)};
        return HidUsage{usagePage, static_cast<uint16_t>(value)};
    }
};

struct Item {
    ItemType type = ItemType::Main;
    uint8_t tag = 0;
    size_t dataLength = 0;
    uint32_t data = 0;  // little-endian, unsigned
};

class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    ReportDescriptor Run() {
        while (m_offset < m_bytes.size()) {
            m_itemOffset = m_offset;
            if (!Step()) return Failure();
        }
        if (m_depth != 0) {
            m_error = "a collection is not closed at the end";
            m_itemOffset = m_bytes.size();
            return Failure();
        }
        for (size_t i = 0; i < m_collections.size(); ++i)
            for (const uint8_t reportId : m_featureIds[i])
                m_collections[i].featureReports.push_back(
                    HidFeatureReport{reportId, ByteLength(m_reportBits[ReportKey{main_tag::kFeature, reportId}])});
        return ReportDescriptor{std::move(m_collections), {}};
    }

private:
    // Reads and applies the item at m_offset; false (with m_error) when the descriptor is at fault.
    bool Step() {
        if (m_bytes[m_offset] == kLongItemPrefix) {
            // Long items are reserved for future use: nothing here is declared by them.
            if (m_bytes.size() - m_offset < kLongItemHeaderLength) return Fail("truncated long item");
            const size_t dataLength = m_bytes[m_offset + 1];
            if (m_bytes.size() - m_offset - kLongItemHeaderLength < dataLength) return Fail("truncated long item");
            m_offset += kLongItemHeaderLength + dataLength;
            return true;
        }
        const uint8_t prefix = m_bytes[m_offset];
        Item item;
        item.dataLength = kShortItemDataLength[prefix & 0x03];
        item.type = static_cast<ItemType>((prefix >> 2) & 0x03);
        item.tag = prefix >> 4;
        if (m_bytes.size() - m_offset - 1 < item.dataLength) return Fail("truncated item");
        for (size_t i = 0; i < item.dataLength; ++i) item.data |= uint32_t{m_bytes[m_offset + 1 + i]} << (8 * i);
        m_offset += 1 + item.dataLength;
        switch (item.type) {
        case ItemType::Main: return ApplyMain(item);
        case ItemType::Global: return ApplyGlobal(item);
        case ItemType::Local: ApplyLocal(item); return true;
        case ItemType::Reserved: return true;
        }
        return true;
    }

    bool ApplyMain(const Item& item) {
        bool ok = true;
        switch (item.tag) {
        case main_tag::kCollection:
            if (m_depth == 0) {
                m_collections.push_back(HidCollection{CollectionUsage(), static_cast<uint8_t>(item.data), {}});
                m_featureIds.emplace_back();
            }
            ++m_depth;
            break;
        case main_tag::kEndCollection:
            if (m_depth == 0)
                ok = Fail("End Collection without a Collection");
            else
                --m_depth;
            break;
        case main_tag::kFeature:
            ok = AddReportBits(item.tag);
            if (ok) NoteFeatureReport();
            break;
        case main_tag::kInput:
        case main_tag::kOutput: ok = AddReportBits(item.tag); break;
        default: break;  // reserved tags declare nothing
        }
        // Local items last until the next main item.
        m_usages.clear();
        m_usageMinimum.reset();
        return ok;
    }

    bool ApplyGlobal(const Item& item) {
        switch (item.tag) {
        case global_tag::kUsagePage: m_global.usagePage = static_cast<uint16_t>(item.data); break;
        case global_tag::kReportSize:
            if (item.data > kMaxReportSize) return Fail("Report Size above " + std::to_string(kMaxReportSize));
            m_global.reportSize = item.data;
            break;
        case global_tag::kReportCount:
            if (item.data > kMaxReportCount) return Fail("Report Count above " + std::to_string(kMaxReportCount));
            m_global.reportCount = item.data;
            break;
        case global_tag::kReportId:
            if (item.data == 0 || item.data > kMaxReportId) return Fail("Report ID " + std::to_string(item.data));
            m_global.reportId = static_cast<uint8_t>(item.data);
            break;
        case global_tag::kPush: m_pushed.push_back(m_global); break;
        case global_tag::kPop:
            if (m_pushed.empty()) return Fail("Pop without a Push");
            m_global = m_pushed.back();
            m_pushed.pop_back();
            break;
        default: break;  // logical and physical ranges, units: not needed here
        }
        return true;
    }

    // As Linux does: a Usage Minimum declares its range's usages where its Usage Maximum comes, in
    // order with the Usages around it, and none when the maximum is below it. Only the first usage ever names a collection, so the range's
    // first stands for it.
    void ApplyLocal(const Item& item) {
        const DeclaredUsage usage{item.data, item.dataLength == kExtendedUsageLength};
        if (item.tag == local_tag::kUsage) m_usages.push_back(usage);
        if (item.tag == local_tag::kUsageMinimum) m_usageMinimum = usage;
        if (item.tag == local_tag::kUsageMaximum && m_usageMinimum && m_usageMinimum->value <= item.data)
            m_usages.push_back(*m_usageMinimum);
    }

    // The collection's usage: its first declared usage, else usage 0 of the current page.
    HidUsage CollectionUsage() const {
        if (!m_usages.empty()) return m_usages.front().Resolve(m_global.usagePage);
        return HidUsage{m_global.usagePage, 0};
    }

    // Every Input, Output and Feature item counts towards its report's length, inside a collection or
    // not; false (with m_error) once a report grows past what Linux accepts.
    bool AddReportBits(uint8_t mainTag) {
        uint64_t& bits = m_reportBits[ReportKey{mainTag, m_global.reportId}];
        bits += uint64_t{m_global.reportSize} * m_global.reportCount;
        if (ByteLength(bits) > kMaxReportLength)
            return Fail("report " + std::to_string(m_global.reportId) + " longer than " +
                        std::to_string(kMaxReportLength) + " bytes");
        return true;
    }

    // The feature reports a top-level collection declares items of, in the order of first declaration;
    // items outside every collection belong to none.
    void NoteFeatureReport() {
        if (m_depth == 0) return;
        std::vector<uint8_t>& ids = m_featureIds.back();
        if (std::find(ids.begin(), ids.end(), m_global.reportId) == ids.end()) ids.push_back(m_global.reportId);
    }

    // Whole bytes for the bits, and the report id byte.
    static size_t ByteLength(uint64_t bits) {
        return static_cast<size_t>((bits + kBitsPerByte - 1) / kBitsPerByte + 1);
    }

    bool Fail(std::string what) {
        m_error = std::move(what);
        return false;
    }

    ReportDescriptor Failure() const {
        return ReportDescriptor{{}, m_error + " at byte " + std::to_string(m_itemOffset)};
    }

    std::span<const uint8_t> m_bytes;
    size_t m_offset = 0;
    size_t m_itemOffset = 0;  // where the item being read starts
    std::string m_error;

    GlobalState m_global;
    std::vector<GlobalState> m_pushed;
    std::vector<DeclaredUsage> m_usages;
    std::optional<DeclaredUsage> m_usageMinimum;
    size_t m_depth = 0;
    std::vector<HidCollection> m_collections;
    // Beside m_collections: the ids of the feature reports declared in that collection so far.
    std::vector<std::vector<uint8_t>> m_featureIds;
    std::map<ReportKey, uint64_t> m_reportBits;
};

}  // namespace

std::optional<size_t> HidCollection::FeatureReportLength(uint8_t reportId) const {
    for (const HidFeatureReport& report : featureReports)
        if (report.reportId == reportId) return report.length;
    return std::nullopt;
}

ReportDescriptor ParseReportDescriptor(std::span<const uint8_t> bytes) { return Parser(bytes).Run(); }
