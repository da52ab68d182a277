/*
 * Writes a report descriptor from a list of touch fields and has the descriptor parser read it, so
 * that a listing goes through the same checks as a real descriptor. The fields are sorted by
 * report and bit, and each report gets a ReportWriter that emits its items through one shared
 * ItemWriter. The order and the padding are essential, because a descriptor states no offsets: the
 * parser finds them by adding up sizes.
 */
#include "TouchListing.h"

#include "HidItems.h"
#include "HidUsages.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint8_t kFourDataBytes = 3;  // the size code of an item with 4 bytes of data
constexpr uint8_t kTagShift = 4;
constexpr uint8_t kTypeShift = 2;
constexpr uint32_t kPageShift = 16;
constexpr uint32_t kBitsPerByte = 8;
constexpr uint32_t kApplicationCollection = 1;
constexpr uint32_t kLogicalCollection = 2;
constexpr uint16_t kFingerUsage = 0x22;
constexpr uint32_t kDataVariableAbsolute = kHidVariableField;
// The constant flag makes the parser count these bits without looking for a field in them.
constexpr uint32_t kConstantPadding = kHidConstantField | kHidVariableField;

class ItemWriter {
public:
    // Every item carries 4 bytes of data: a signed value keeps its sign, an unsigned one its top bits.
    void Add(HidItemType type, uint8_t tag, uint32_t data) {
        // The prefix byte holds the tag in its upper four bits, the type in the next two and the
        // size code in the lowest two.
        m_bytes.push_back(
            static_cast<uint8_t>(tag << kTagShift | static_cast<uint8_t>(type) << kTypeShift | kFourDataBytes));
        // The lowest byte goes first, as HID items require: 0x000D0004 is written as 04 00 0D 00.
        for (uint32_t i = 0; i < sizeof data; ++i) m_bytes.push_back(static_cast<uint8_t>(data >> (i * kBitsPerByte)));
    }
    void Global(uint8_t tag, uint32_t data) { Add(HidItemType::Global, tag, data); }
    void Signed(uint8_t tag, int32_t value) { Global(tag, static_cast<uint32_t>(value)); }
    void Main(uint8_t tag, uint32_t data) { Add(HidItemType::Main, tag, data); }
    // This item has no data, and its type and size bits are 0, so the shifted tag is the whole
    // item.
    void EndCollection() { m_bytes.push_back(hid_main_tag::kEndCollection << kTagShift); }

    // A usage of 4 bytes carries its own usage page.
    void Usage(HidUsage usage) {
        // Page 0x000D with usage 0x0004 becomes 0x000D0004. No Usage Page item is ever written, so
        // the page has to travel in the usage.
        Add(HidItemType::Local, hid_local_tag::kUsage, uint32_t{usage.usagePage} << kPageShift | usage.usage);
    }

    void OpenCollection(HidUsage usage, uint32_t kind) {
        Usage(usage);
        Main(hid_main_tag::kCollection, kind);
    }

    // Moves the bytes out and leaves the writer empty, so it comes after the last item.
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// One report's fields in the order of their bits: gaps become padding, and the fields of one finger
// collection that follow each other share a finger collection.
class ReportWriter {
public:
    ReportWriter(ItemWriter& items, bool feature, uint8_t reportId)
        : m_items(items), m_mainTag(feature ? hid_main_tag::kFeature : hid_main_tag::kInput) {
        // Id 0 stands for a report without an id, so no Report ID item is written for it.
        if (reportId != 0) m_items.Global(hid_global_tag::kReportId, reportId);
    }

    void Add(const ListedTouchField& field) {
        // The system lists no two fields on the same bits; should it, the first one keeps them.
        if (field.bitOffset < m_nextBit) return;
        // Comes before the padding, so the gap in front of a field lies in that field's own
        // collection.
        EnterCollection(field.collection);
        if (field.bitOffset > m_nextBit) Pad(field.bitOffset - m_nextBit);
        // The minimum must precede its maximum, because the parser reads the maximum as signed or
        // unsigned by the minimum in force.
        m_items.Signed(hid_global_tag::kLogicalMinimum, field.logicalMinimum);
        m_items.Signed(hid_global_tag::kLogicalMaximum, field.logicalMaximum);
        m_items.Signed(hid_global_tag::kPhysicalMinimum, field.physicalMinimum);
        m_items.Signed(hid_global_tag::kPhysicalMaximum, field.physicalMaximum);
        m_items.Global(hid_global_tag::kUnit, field.unit);
        m_items.Global(hid_global_tag::kUnitExponent, field.unitExponent);
        m_items.Global(hid_global_tag::kReportSize, field.bitSize);
        m_items.Global(hid_global_tag::kReportCount, 1);
        m_items.Usage(field.usage);
        m_items.Main(m_mainTag, kDataVariableAbsolute);
        // A field of 16 bits at bit 8 makes this 24; if the next one starts at bit 32, it is
        // preceded by 8 bits of padding.
        m_nextBit = field.bitOffset + field.bitSize;
    }

    // Closes a finger collection still open, so the writer must be destroyed before anything else
    // is added to the items.
    ~ReportWriter() { EnterCollection(0); }

private:
    void EnterCollection(uint16_t collection) {
        // Collection 0 means directly inside the touch screen's collection, with no finger
        // collection open.
        if (collection == m_collection) return;
        if (m_collection != 0) m_items.EndCollection();
        if (collection != 0) m_items.OpenCollection(HidUsage{kDigitizerPage, kFingerUsage}, kLogicalCollection);
        m_collection = collection;
    }

    void Pad(uint32_t bits) {
        m_items.Global(hid_global_tag::kReportSize, 1);
        m_items.Global(hid_global_tag::kReportCount, bits);
        m_items.Main(m_mainTag, kConstantPadding);
    }

    ItemWriter& m_items;
    uint8_t m_mainTag;
    uint32_t m_nextBit = 0;
    uint16_t m_collection = 0;
};

}  // namespace

std::vector<uint8_t> DescriptorOfListing(std::span<const ListedTouchField> fields) {
    std::vector<ListedTouchField> ordered(fields.begin(), fields.end());
    // Input reports come first, then feature reports, each by id and bit. The sort is stable, so
    // of two fields at the same bit the one listed first stays first, and that is the one
    // ReportWriter keeps.
    std::stable_sort(ordered.begin(), ordered.end(), [](const ListedTouchField& a, const ListedTouchField& b) {
        if (a.feature != b.feature) return !a.feature;
        if (a.reportId != b.reportId) return a.reportId < b.reportId;
        return a.bitOffset < b.bitOffset;
    });
    ItemWriter items;
    items.OpenCollection(kTouchScreenUsage, kApplicationCollection);
    for (size_t first = 0; first < ordered.size();) {
        size_t end = first;
        {
            // Lives only for this block: its destructor ends the last finger collection before the
            // next report starts.
            ReportWriter report(items, ordered[first].feature, ordered[first].reportId);
            for (; end < ordered.size() && ordered[end].feature == ordered[first].feature &&
                   ordered[end].reportId == ordered[first].reportId;
                 ++end)
                report.Add(ordered[end]);
        }
        // The inner loop has taken at least the field at `first`, so each round moves forward.
        first = end;
    }
    items.EndCollection();
    return items.Take();
}

TouchDescriptor TouchLayoutOfListing(std::span<const ListedTouchField> fields) {
    return ParseTouchDescriptor(DescriptorOfListing(fields));
}
