#include "ReportDescriptor.h"

#include "HidItems.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

using namespace hid_main_tag;
using namespace hid_global_tag;
using namespace hid_local_tag;

constexpr size_t kBitsPerByte = 8;

using GlobalState = HidReportGlobals;

// A report as Linux keeps it: one per kind and id for the whole descriptor, whichever collections
// declare its items.
using ReportKey = std::pair<uint8_t, uint8_t>;  // main item tag (input, output, feature), report id

class Parser {
public:
    explicit Parser(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    ReportDescriptor Run() {
        HidItemReader reader(m_bytes);
        while (const std::optional<HidItem> item = reader.Next()) {
            m_itemOffset = item->offset;
            if (!Apply(*item)) return Failure();
        }
        if (!reader.Error().empty()) return ReportDescriptor{{}, reader.Error()};
        if (m_depth != 0) {
            m_error = "a collection is not closed at the end";
            m_itemOffset = m_bytes.size();
            return Failure();
        }
        for (size_t i = 0; i < m_collections.size(); ++i)
            for (const uint8_t reportId : m_featureIds[i])
                m_collections[i].featureReports.push_back(
                    HidFeatureReport{reportId, ByteLength(m_reportBits[ReportKey{kFeature, reportId}])});
        return ReportDescriptor{std::move(m_collections), {}};
    }

private:
    // Applies one item; false (with m_error) when the descriptor is at fault.
    bool Apply(const HidItem& item) {
        switch (item.type) {
        case HidItemType::Main: return ApplyMain(item);
        case HidItemType::Global: return ApplyGlobal(item);
        case HidItemType::Local: ApplyLocal(item); return true;
        case HidItemType::Reserved: return true;
        }
        return true;
    }

    bool ApplyMain(const HidItem& item) {
        bool ok = true;
        switch (item.tag) {
        case kCollection:
            if (m_depth == 0) {
                m_collections.push_back(HidCollection{CollectionUsage(), static_cast<uint8_t>(item.data), {}});
                m_featureIds.emplace_back();
            }
            ++m_depth;
            break;
        case kEndCollection:
            if (m_depth == 0)
                ok = Fail("End Collection without a Collection");
            else
                --m_depth;
            break;
        case kFeature:
            ok = AddReportBits(item.tag);
            if (ok) NoteFeatureReport();
            break;
        case kInput:
        case kOutput: ok = AddReportBits(item.tag); break;
        default: break;  // reserved tags declare nothing
        }
        // Local items last until the next main item.
        m_usages.clear();
        m_usageMinimum.reset();
        return ok;
    }

    bool ApplyGlobal(const HidItem& item) {
        std::string refused;
        if (ApplyReportGlobal(item, m_global, refused)) return refused.empty() || Fail(refused);
        switch (item.tag) {
        case kPush: m_pushed.push_back(m_global); break;
        case kPop:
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
    void ApplyLocal(const HidItem& item) {
        const HidDeclaredUsage usage{item.data, item.dataLength == kHidExtendedUsageLength};
        if (item.tag == kUsage) m_usages.push_back(usage);
        if (item.tag == kUsageMinimum) m_usageMinimum = usage;
        if (item.tag == kUsageMaximum && m_usageMinimum && m_usageMinimum->value <= item.data)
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
        if (ByteLength(bits) > kHidMaxReportLength)
            return Fail("report " + std::to_string(m_global.reportId) + " longer than " +
                        std::to_string(kHidMaxReportLength) + " bytes");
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
    size_t m_itemOffset = 0;  // where the item being read starts
    std::string m_error;

    GlobalState m_global;
    std::vector<GlobalState> m_pushed;
    std::vector<HidDeclaredUsage> m_usages;
    std::optional<HidDeclaredUsage> m_usageMinimum;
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
