/*
 * Turns a HID report descriptor into the bit positions and ranges of a touch screen's fields, and
 * reads values from reports with them. The parser takes the items in order: global items change a
 * state, local items gather usages, and a main item combines both into fields. Bits are counted
 * for every report, inside the touch screen collection or not, because a field's offset depends on
 * all the fields before it in its report. Contacts are checked and report lengths set after the
 * last item, when the totals are known. The first failure ends the parse with a text in place of a
 * layout.
 */
#include "TouchLayout.h"

#include "HidItems.h"
#include "HidUsages.h"

#include <cmath>
#include <map>
#include <utility>

namespace {

using namespace hid_main_tag;
using namespace hid_global_tag;
using namespace hid_local_tag;

constexpr uint32_t kBitsPerByte = 8;
constexpr uint32_t kWidestField = 32;  // values are read into 64 bits, signed or not
// Linux keeps no more pushed global states than this (HID_GLOBAL_STACK_SIZE), nor more usages before a
// main item (HID_MAX_USAGES); the bounds keep a descriptor from growing the parser without end.
constexpr size_t kMostPushedStates = 4;
constexpr size_t kMostLocalUsages = 12288;

// The Unit item's nibbles: the system, then the exponent of length.
constexpr uint32_t kUnitSystemMask = 0xF;
constexpr uint32_t kUnitLengthShift = 4;
constexpr uint32_t kUnitLengthMask = 0xF;
constexpr uint32_t kUnitBeyondLengthShift = 8;  // mass, time, ...: a length has none
constexpr uint32_t kSiLinear = 1;               // centimetres
constexpr uint32_t kEnglishLinear = 3;          // inches
constexpr double kMillimetresPerCentimetre = 10.0;
constexpr double kMillimetresPerInch = 25.4;
// A Unit Exponent of one nibble is a 4-bit signed number (8 to 15 are -8 to -1).
constexpr uint32_t kNibbleExponentMask = 0xF;
constexpr int32_t kNibbleSignBit = 0x8;
constexpr int32_t kNibbleRange = 0x10;
constexpr int32_t kMostDecimalExponent = 30;  // beyond it a frame's extent is absurd

// Push and Pop copy this as a whole, so a global item whose value they must save and restore
// belongs here and not in the parser itself.
struct GlobalState : HidReportGlobals {
    int64_t logicalMinimum = 0;
    int64_t logicalMaximum = 0;
    int64_t physicalMinimum = 0;
    int64_t physicalMaximum = 0;
    int32_t unitExponent = 0;
    uint32_t unit = 0;
};

// Usages of one main item, in order: each a single usage or a range, resolved lazily so that a range
// of 65535 usages costs nothing.
struct UsageSpan {
    HidDeclaredUsage first;
    // A Usage Minimum of 0x30 and a Usage Maximum of 0x31 make one span with a count of 2.
    uint32_t count = 1;
};

// The lowest nibble picks the system, the next must be exactly 1 (a length, not an area) and all
// higher ones 0. Unit 0x11 is centimetres and 0x13 inches; 0x11 with exponent -2 gives 10 * 0.01 =
// 0.1 mm per unit.
std::optional<double> MillimetresPerUnit(const GlobalState& global) {
    const uint32_t system = global.unit & kUnitSystemMask;
    const bool length =
        ((global.unit >> kUnitLengthShift) & kUnitLengthMask) == 1 && (global.unit >> kUnitBeyondLengthShift) == 0;
    if (!length || (system != kSiLinear && system != kEnglishLinear)) return std::nullopt;
    if (std::abs(global.unitExponent) > kMostDecimalExponent) return std::nullopt;
    const double base = system == kSiLinear ? kMillimetresPerCentimetre : kMillimetresPerInch;
    return base * std::pow(10.0, global.unitExponent);
}

// The physical extent of an axis in millimetres; with no physical range, the logical one stands for it.
std::optional<double> ExtentMm(const GlobalState& global) {
    const std::optional<double> perUnit = MillimetresPerUnit(global);
    if (!perUnit) return std::nullopt;
    // A physical range of 0 to 0 is also what the state starts with, so it counts as undeclared.
    const bool noPhysical = global.physicalMinimum == 0 && global.physicalMaximum == 0;
    const int64_t low = noPhysical ? global.logicalMinimum : global.physicalMinimum;
    const int64_t high = noPhysical ? global.logicalMaximum : global.physicalMaximum;
    const double extent = static_cast<double>(high - low) * *perUnit;
    // An empty or reversed range gives no extent. A physical range of 0 to 12000 at 0.1 mm per
    // unit gives 1200 mm.
    if (!(extent > 0) || !std::isfinite(extent)) return std::nullopt;
    return extent;
}

// Holds the state of one parse. Nothing resets that state, so each descriptor needs a parser of
// its own, and the bytes are only viewed, so they must outlive Run.
class TouchParser {
public:
    explicit TouchParser(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    TouchDescriptor Run() {
        HidItemReader reader(m_bytes);
        TouchDescriptor parsed = Parse(reader);
        // Set after Parse on success and failure alike, because neither Finish nor Failure fills
        // it in.
        parsed.hasTouchScreen = m_touchSeen;
        return parsed;
    }

private:
    TouchDescriptor Parse(HidItemReader& reader) {
        while (const std::optional<HidItem> item = reader.Next())
            if (!Apply(*item)) return Failure(m_error + " at byte " + std::to_string(item->offset));
        // The loop also ends when the reader stops on an error; without this test, the items read
        // up to there would pass for the whole descriptor.
        if (!reader.Error().empty()) return Failure(reader.Error());
        return Finish();
    }

    bool Apply(const HidItem& item) {
        switch (item.type) {
        case HidItemType::Main: return ApplyMain(item);
        case HidItemType::Global: return ApplyGlobal(item);
        case HidItemType::Local: return ApplyLocal(item);
        case HidItemType::Reserved: return true;
        }
        return true;
    }

    bool ApplyMain(const HidItem& item) {
        bool ok = true;
        switch (item.tag) {
        case kCollection: OpenCollection(); break;
        case kEndCollection:
            if (m_depth == 0) {
                ok = Fail("End Collection without a Collection");
                break;
            }
            // The tests below need the depth after this step: 0 means that a top-level collection
            // has closed, and 1 inside the touch screen's means that a contact's has. Collections
            // nested deeper leave the contact as it is.
            --m_depth;
            if (m_depth == 0) m_inTouch = false;
            if (m_inTouch && m_depth == 1) m_slot.reset();
            break;
        case kInput: ok = AddFields(item, m_inputBits); break;
        case kFeature: ok = AddFields(item, m_featureBits); break;
        case kOutput: ok = AddFields(item, m_outputBits); break;
        default: break;  // reserved tags declare nothing
        }
        // Local items hold for one main item only. They are dropped after every main item,
        // reserved ones included, or they would name the fields of the next one.
        m_usages.clear();
        m_usageMinimum.reset();
        return ok;
    }

    // Runs before ApplyMain clears the usages, since the collection's own usage tells whether it
    // is a touch screen. A later touch screen collection still has its bits counted but adds no
    // fields.
    void OpenCollection() {
        if (m_depth == 0 && !m_touchSeen && FirstUsage() == kTouchScreenUsage) {
            m_inTouch = true;
            m_touchSeen = true;
        } else if (m_inTouch && m_depth == 1) {
            // A collection inside the touch screen's holds one contact (a finger) of the report.
            m_slot = m_slots.size();
            m_slots.emplace_back();
        }
        ++m_depth;
    }

    bool ApplyGlobal(const HidItem& item) {
        std::string refused;
        // The helper returns true for the items it handles itself, with a text in `refused` when
        // it rejects one; on false the switch below takes the item.
        if (ApplyReportGlobal(item, m_global, refused)) {
            if (!refused.empty()) return Fail(refused);
            // Remembered apart from the id itself, so that Finish can tell a descriptor without
            // ids from touch fields that come before the first id.
            if (item.tag == kReportId) m_idsDeclared = true;
            return true;
        }
        switch (item.tag) {
        case kLogicalMinimum: m_global.logicalMinimum = item.SignedData(); break;
        // As Linux reads them: a maximum is unsigned unless its minimum is below zero.
        case kLogicalMaximum: m_global.logicalMaximum = Maximum(item, m_global.logicalMinimum); break;
        case kPhysicalMinimum: m_global.physicalMinimum = item.SignedData(); break;
        case kPhysicalMaximum: m_global.physicalMaximum = Maximum(item, m_global.physicalMinimum); break;
        case kUnitExponent: m_global.unitExponent = UnitExponent(item); break;
        case kUnit: m_global.unit = item.data; break;
        case kPush:
            // Tested before the push, so four states fit and a fifth Push fails.
            if (m_pushed.size() == kMostPushedStates)
                return Fail("more than " + std::to_string(kMostPushedStates) + " Pushes");
            m_pushed.push_back(m_global);
            break;
        case kPop:
            if (m_pushed.empty()) return Fail("Pop without a Push");
            // Brings back the whole state, report id and field size included. The bit totals are
            // not part of it and go on counting.
            m_global = m_pushed.back();
            m_pushed.pop_back();
            break;
        default: break;
        }
        return true;
    }

    // Data FFFFFFFF is 4294967295 with a minimum of 0, but -1 with a minimum below zero. The
    // minimum in force when the maximum arrives decides; one that comes later does not change it.
    static int64_t Maximum(const HidItem& item, int64_t minimum) {
        return minimum < 0 ? int64_t{item.SignedData()} : int64_t{item.data};
    }

    static int32_t UnitExponent(const HidItem& item) {
        // Data above one nibble is taken as an ordinary signed number. Within a nibble, 0xE gives
        // 14 - 16 = -2 and 5 stays 5.
        if (item.data > kNibbleExponentMask) return item.SignedData();
        const int32_t nibble = static_cast<int32_t>(item.data);
        return nibble >= kNibbleSignBit ? nibble - kNibbleRange : nibble;
    }

    bool ApplyLocal(const HidItem& item) {
        const HidDeclaredUsage usage{item.data, item.dataLength == kHidExtendedUsageLength};
        // A range counts as one entry here. The test comes before the tag is looked at, so once
        // the list is full, any further local item fails.
        if (m_usages.size() == kMostLocalUsages)
            return Fail("more than " + std::to_string(kMostLocalUsages) + " usages before a main item");
        if (item.tag == kUsage) m_usages.push_back(UsageSpan{usage, 1});
        // Kept until the next main item, because the maximum that completes the range is an item
        // of its own. A maximum without a minimum, or below it, adds nothing.
        if (item.tag == kUsageMinimum) m_usageMinimum = usage;
        if (item.tag == kUsageMaximum && m_usageMinimum && m_usageMinimum->value <= item.data)
            m_usages.push_back(UsageSpan{*m_usageMinimum, item.data - m_usageMinimum->value + 1});
        return true;
    }

    HidUsage FirstUsage() const {
        if (m_usages.empty()) return HidUsage{m_global.usagePage, 0};
        // Resolved with the usage page in force at the main item, not the one in force when the
        // usage was read.
        return m_usages.front().first.Resolve(m_global.usagePage);
    }

    // The usage of the index-th field of a main item: past the last usage, the last one repeats.
    HidUsage UsageAt(uint32_t index) const {
        // With spans of 1 and 2 usages, index 2 leaves 2 - 1 = 1 and gives the second usage of the
        // second span; index 5 runs past both and gives that same last usage. The list must not be
        // empty, which AddFields checks before calling.
        for (const UsageSpan& span : m_usages) {
            if (index < span.count) {
                HidDeclaredUsage usage = span.first;
                usage.value += index;
                return usage.Resolve(m_global.usagePage);
            }
            index -= span.count;
        }
        const UsageSpan& last = m_usages.back();
        HidDeclaredUsage usage = last.first;
        usage.value += last.count - 1;
        return usage.Resolve(m_global.usagePage);
    }

    // Every item moves the bits of its report; those of the touch screen's are kept where they name a
    // field the tool reads.
    bool AddFields(const HidItem& item, std::map<uint8_t, uint64_t>& reportBits) {
        // A report id not seen before starts at 0 bits. The reference makes the addition below
        // update the stored total, so one report may be spread over many items, with other reports
        // between them.
        uint64_t& bits = reportBits[m_global.reportId];
        const uint64_t start = bits;
        bits += uint64_t{m_global.reportSize} * m_global.reportCount;
        // Rounds up to whole bytes and adds one for an id byte, whether or not ids are declared:
        // 13 bits count as 2 + 1 = 3 bytes.
        if ((bits + kBitsPerByte - 1) / kBitsPerByte + 1 > kHidMaxReportLength)
            return Fail("report " + std::to_string(m_global.reportId) + " longer than " +
                        std::to_string(kHidMaxReportLength) + " bytes");
        // Constant fields are padding, and array fields hold indexes of usages instead of one
        // value for each usage. Both have already moved the offset above, which is all they are
        // needed for.
        const bool readable = (item.data & kHidConstantField) == 0 && (item.data & kHidVariableField) != 0;
        if (!m_inTouch || !readable || m_usages.empty()) return true;
        for (uint32_t i = 0; i < m_global.reportCount; ++i) {
            const uint64_t offset = start + uint64_t{i} * m_global.reportSize;
            if (!Place(item.tag, UsageAt(i), static_cast<uint32_t>(offset))) return false;
        }
        return true;
    }

    bool Place(uint8_t mainTag, HidUsage usage, uint32_t bitOffset) {
        // An unusable field is no error yet: it fails the parse only if it is an input field the
        // tool reads. A Contact Count Maximum with such a field is passed over.
        const std::optional<ReportField> field = MakeField(bitOffset);
        if (mainTag == kFeature) {
            // The first usable one is kept. Its report length stays 0 until Finish, because later
            // items may still lengthen the report.
            if (usage == kContactCountMaximumUsage && field && !m_maximum)
                m_maximum = FeatureField{m_global.reportId, 0, *field};
            return true;
        }
        if (mainTag != kInput) return true;
        // This may add a slot. The pointer stays valid below, because CurrentSlot adds none while
        // a slot is current.
        std::optional<ReportField>* target = InputTarget(usage);
        if (target == nullptr) return true;
        if (!field)
            return Fail("touch field of usage " + std::to_string(usage.usage) + " is " +
                        std::to_string(m_global.reportSize) + " bits wide with logical range " +
                        std::to_string(m_global.logicalMinimum) + " to " + std::to_string(m_global.logicalMaximum));
        // A layout describes a single input report, so all the touch fields read must share one
        // report id.
        if (m_inputId && *m_inputId != m_global.reportId)
            return Fail("touch fields in input reports " + std::to_string(*m_inputId) + " and " +
                        std::to_string(m_global.reportId));
        m_inputId = m_global.reportId;
        if (target->has_value()) return true;  // a field named twice: the first one counts
        *target = field;
        // The extent is worked out now, while the globals still describe this field. A repeated X
        // or Y has returned above, so the extent belongs to the field that was kept.
        if (usage == kTouchXUsage) CurrentSlot().xExtentMm = ExtentMm(m_global);
        if (usage == kTouchYUsage) CurrentSlot().yExtentMm = ExtentMm(m_global);
        return true;
    }

    // ReportField::Read shifts by bitSize and bitSize - 1, so a width of 0 or beyond 32 must not
    // get through.
    std::optional<ReportField> MakeField(uint32_t bitOffset) const {
        if (m_global.reportSize == 0 || m_global.reportSize > kWidestField) return std::nullopt;
        if (m_global.logicalMinimum > m_global.logicalMaximum) return std::nullopt;
        return ReportField{bitOffset, m_global.reportSize, m_global.logicalMinimum, m_global.logicalMaximum};
    }

    // Where an input field of this usage goes; nullptr for usages the tool does not read.
    std::optional<ReportField>* InputTarget(HidUsage usage) {
        // Contact count and scan time belong to the whole report, so they are kept outside the
        // slots and open none.
        if (usage == kContactCountUsage) return &m_contactCount;
        if (usage == kScanTimeUsage) return &m_scanTime;
        if (usage == kTipSwitchUsage) return &CurrentSlot().tip;
        if (usage == kContactIdentifierUsage) return &CurrentSlot().id;
        if (usage == kTouchXUsage) return &CurrentSlot().x;
        if (usage == kTouchYUsage) return &CurrentSlot().y;
        if (usage == kConfidenceUsage) return &CurrentSlot().confidence;
        if (usage == kWidthUsage) return &CurrentSlot().width;
        if (usage == kHeightUsage) return &CurrentSlot().height;
        return nullptr;
    }

    // A contact's fields outside any finger collection make a slot of their own (a frame that sends one
    // contact per report may declare no finger collection).
    struct Slot {
        // Optional throughout, because the fields may come in any order; Finish decides which ones
        // a contact must have.
        std::optional<ReportField> tip, id, x, y, confidence, width, height;
        std::optional<double> xExtentMm, yExtentMm;
    };
    // Outside a contact's collection, the first field makes a slot and those that follow share it,
    // until a collection directly inside the touch screen's opens or closes.
    Slot& CurrentSlot() {
        if (!m_slot) {
            m_slot = m_slots.size();
            m_slots.emplace_back();
        }
        return m_slots[*m_slot];
    }

    TouchDescriptor Finish() {
        if (m_depth != 0) return Failure("a collection is not closed at the end");
        if (!m_touchSeen) return Failure("no touch screen collection (usage page 000D, usage 0004)");
        TouchLayout layout;
        // 0 stands both for no report ids and for no touch field found; with ids declared, either
        // case fails on the next line.
        layout.reportId = m_inputId.value_or(0);
        if (layout.reportId == 0 && m_idsDeclared) return Failure("touch fields in a report without an id");
        const size_t idBytes = layout.reportId == 0 ? 0 : 1;
        // The total covers every input field of the report, padding and fields of other
        // collections included: 85 bits make (85 + 7) / 8 = 11 bytes, or 12 with the id byte.
        layout.reportLength =
            static_cast<size_t>((m_inputBits[layout.reportId] + kBitsPerByte - 1) / kBitsPerByte) + idBytes;
        for (size_t i = 0; i < m_slots.size(); ++i) {
            const Slot& slot = m_slots[i];
            if (!slot.tip && !slot.id && !slot.x && !slot.y) continue;  // a collection of other things
            // The number in the message counts slots from 1, including those skipped above as
            // holding no contact.
            if (!slot.tip || !slot.id || !slot.x || !slot.y)
                return Failure("contact " + std::to_string(i + 1) + " lacks its tip switch, identifier, X or Y");
            layout.contacts.push_back(ContactFields{*slot.tip, *slot.id, TouchAxis{*slot.x, slot.xExtentMm},
                                                    TouchAxis{*slot.y, slot.yExtentMm}, slot.confidence, slot.width,
                                                    slot.height});
        }
        if (layout.contacts.empty()) return Failure("the touch screen collection declares no contact");
        layout.contactCount = m_contactCount;
        layout.scanTime = m_scanTime;
        if (m_maximum) {
            // Only now are all the feature items counted, so the length covers fields declared
            // after the maximum too.
            m_maximum->reportLength =
                static_cast<size_t>((m_featureBits[m_maximum->reportId] + kBitsPerByte - 1) / kBitsPerByte) +
                (m_maximum->reportId == 0 ? 0 : 1);
            layout.contactCountMaximum = m_maximum;
        }
        return TouchDescriptor{std::move(layout), {}};
    }

    // Returns false so that a caller can fail in one statement; Parse adds the byte offset of the
    // item.
    bool Fail(std::string what) {
        m_error = std::move(what);
        return false;
    }

    static TouchDescriptor Failure(std::string why) { return TouchDescriptor{std::nullopt, std::move(why)}; }

    std::span<const uint8_t> m_bytes;
    std::string m_error;

    GlobalState m_global;
    std::vector<GlobalState> m_pushed;
    std::vector<UsageSpan> m_usages;
    std::optional<HidDeclaredUsage> m_usageMinimum;
    bool m_idsDeclared = false;
    std::map<uint8_t, uint64_t> m_inputBits, m_featureBits, m_outputBits;  // by report id

    // Counts open collections of every kind, outside the touch screen's as well.
    size_t m_depth = 0;
    bool m_touchSeen = false;  // the first touch screen collection is the one read
    bool m_inTouch = false;
    // An index and not a pointer, because the vector may move its slots as it grows.
    std::optional<size_t> m_slot;  // the contact the fields now read belong to
    std::vector<Slot> m_slots;
    std::optional<uint8_t> m_inputId;
    std::optional<ReportField> m_contactCount, m_scanTime;
    std::optional<FeatureField> m_maximum;
};

}  // namespace

// Bits are taken from the lowest up: offset 12 and size 4 read bits 4 to 7 of byte 1. The
// payload's length is not checked here, so the caller must pass enough bytes.
int64_t ReportField::Read(std::span<const uint8_t> payload) const {
    uint64_t value = 0;
    for (uint32_t i = 0; i < bitSize; ++i) {
        const uint32_t bit = bitOffset + i;
        if ((payload[bit / kBitsPerByte] >> (bit % kBitsPerByte)) & 1u) value |= uint64_t{1} << i;
    }
    // The field's top bit is its sign: 8 bits of 0xFF give 255 - 256 = -1 where the range goes
    // below zero, and 255 elsewhere.
    if (logicalMinimum < 0 && (value >> (bitSize - 1)) & 1u)
        return static_cast<int64_t>(value) - (int64_t{1} << bitSize);
    return static_cast<int64_t>(value);
}

// An empty logical range would divide by zero. With a range of 0 to 4000 over 1200 mm, 1000 gives
// 300 mm; a value outside the range is not clamped.
std::optional<double> TouchAxis::Millimetres(int64_t logical) const {
    if (!extentMm || field.logicalMaximum == field.logicalMinimum) return std::nullopt;
    const double span = static_cast<double>(field.logicalMaximum - field.logicalMinimum);
    return static_cast<double>(logical - field.logicalMinimum) * *extentMm / span;
}

std::optional<int64_t> FeatureField::Read(std::span<const uint8_t> report) const {
    // The length is tested first, since dropping the id byte and reading the field both need the
    // bytes to be there.
    if (report.size() < reportLength) return std::nullopt;
    return field.Read(reportId == 0 ? report : report.subspan(1));
}

std::span<const uint8_t> TouchLayout::Payload(std::span<const uint8_t> report) const {
    // With a report id, the report must hold at least one byte; neither its length nor its id is
    // checked here.
    return reportId == 0 ? report : report.subspan(1);
}

TouchDescriptor ParseTouchDescriptor(std::span<const uint8_t> descriptor) { return TouchParser(descriptor).Run(); }
