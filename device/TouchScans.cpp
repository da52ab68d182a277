/*
 * Reads touch reports by their layout and joins them into scans. TouchReportReader turns bytes
 * into values and gives them to the assembler's Take, or gives the fault to Drop; a report of
 * another id reaches neither. Between calls the assembler keeps at most one pending scan and its
 * expected count: a report with a nonzero count, or with none declared, starts a scan, and a
 * report of count 0 continues it. Reports must therefore come in the order the frame sent them.
 */
#include "TouchScans.h"

#include <algorithm>
#include <utility>

namespace {

// A maximum outside 0 to 256 is pulled to the nearer end: 1000 becomes 256, -1 becomes 0.
int64_t Bounded(int64_t maximum) { return std::clamp<int64_t>(maximum, 0, kMostContactsInAScan); }

std::optional<int64_t> ReadOptional(const std::optional<ReportField>& field, std::span<const uint8_t> payload) {
    if (!field) return std::nullopt;
    return field->Read(payload);
}

void Append(std::string& diagnostic, const std::string& more) {
    if (!diagnostic.empty()) diagnostic += "; ";
    diagnostic += more;
}

TouchReportValues ReadValues(const TouchLayout& layout, std::span<const uint8_t> payload) {
    TouchReportValues values{ReadOptional(layout.contactCount, payload), ReadOptional(layout.scanTime, payload), {}};
    for (const ContactFields& fields : layout.contacts) {
        TouchContact contact;
        contact.id = fields.id.Read(payload);
        contact.tip = fields.tip.Read(payload) != 0;
        contact.x = fields.x.field.Read(payload);
        contact.y = fields.y.field.Read(payload);
        contact.xMm = fields.x.Millimetres(contact.x);
        contact.yMm = fields.y.Millimetres(contact.y);
        contact.confidence = ReadOptional(fields.confidence, payload);
        contact.width = ReadOptional(fields.width, payload);
        contact.height = ReadOptional(fields.height, payload);
        // The id range travels with the slot unchecked: AddContacts checks only the slots that
        // count towards the scan, so an unused one may hold any id.
        values.slots.push_back(TouchSlot{contact, fields.id.logicalMinimum, fields.id.logicalMaximum});
    }
    return values;
}

}  // namespace

TouchScanAssembler::TouchScanAssembler(int64_t maximum) : m_maximum(Bounded(maximum)) {}

// A pending scan keeps the count it was accepted with; the new bound applies from the next report
// that starts a scan.
void TouchScanAssembler::SetDeclaredMaximum(int64_t maximum) { m_maximum = Bounded(maximum); }

TouchReportOutcome TouchScanAssembler::Drop(std::string why) {
    TouchReportOutcome outcome{std::nullopt, std::move(why) + ": dropped"};
    if (m_pending) outcome.diagnostic += ", with the scan it belonged to";
    m_pending.reset();
    return outcome;
}

TouchReportOutcome TouchScanAssembler::Take(const TouchReportValues& report) {
    TouchReportOutcome outcome;
    const int64_t slots = static_cast<int64_t>(report.slots.size());
    const int64_t count = report.contactCount.value_or(slots);
    // Count 0 means continuation only where the frame declares a count; without one, a report of
    // no slots is an empty scan of its own.
    if (count != 0 || !report.contactCount) {
        if (m_pending)
            outcome.diagnostic = "a scan ended after " + std::to_string(m_pending->contacts.size()) + " of " +
                                 std::to_string(m_expected) + " contacts: dropped";
        m_pending.reset();
        if (count < 0 || count > m_maximum) {
            Append(outcome.diagnostic, "contact count " + std::to_string(count) + " outside 0 to " +
                                           std::to_string(m_maximum) + ": report dropped");
            return outcome;
        }
        m_pending = TouchScan{report.scanTime, {}};
        m_expected = count;
    } else if (!m_pending) {
        outcome.diagnostic = "a report of contact count 0 continues no scan: dropped";
        return outcome;
    }

    // A count of 5 with 2 slots a report takes 2, 2 and then 1: the third report's second slot is
    // ignored.
    const int64_t wanted = std::min(slots, m_expected - static_cast<int64_t>(m_pending->contacts.size()));
    if (const std::string fault = AddContacts(report, wanted); !fault.empty()) {
        Append(outcome.diagnostic, fault + ": scan dropped");
        m_pending.reset();
        return outcome;
    }
    if (static_cast<int64_t>(m_pending->contacts.size()) == m_expected) {
        outcome.scan = std::move(m_pending);
        // Moving from an optional leaves it engaged, so without the reset the next report would
        // find an emptied scan still pending.
        m_pending.reset();
    }
    return outcome;
}

std::string TouchScanAssembler::AddContacts(const TouchReportValues& report, int64_t wanted) {
    for (int64_t i = 0; i < wanted; ++i) {
        const TouchSlot& slot = report.slots[static_cast<size_t>(i)];
        const int64_t id = slot.contact.id;
        if (id < slot.lowestId || id > slot.highestId)
            return "contact id " + std::to_string(id) + " outside " + std::to_string(slot.lowestId) + " to " +
                   std::to_string(slot.highestId);
        // The pending scan also holds the contacts of earlier reports, so an id must be unique
        // across the whole scan.
        for (const TouchContact& earlier : m_pending->contacts)
            if (earlier.id == id) return "contact id " + std::to_string(id) + " twice in one scan";
        m_pending->contacts.push_back(slot.contact);
    }
    return {};
}

ReadTouchReport ReadTouchReportBytes(const TouchLayout& layout, std::span<const uint8_t> report) {
    // Both members left empty mean a report of another id; where ids are declared, an empty report
    // counts as one.
    if (layout.reportId != 0 && (report.empty() || report[0] != layout.reportId)) return {};
    if (report.size() < layout.reportLength)
        return {std::nullopt, "report of " + std::to_string(report.size()) + " bytes, " +
                                  std::to_string(layout.reportLength) + " declared"};
    return {ReadValues(layout, layout.Payload(report)), {}};
}

int64_t ContactsByLayout(const TouchLayout& layout) {
    return layout.contactCount ? layout.contactCount->logicalMaximum : static_cast<int64_t>(layout.contacts.size());
}

// The assembler is built from m_layout, not from the moved-from parameter, so m_layout must stay
// declared before it.
TouchReportReader::TouchReportReader(TouchLayout layout)
    : m_layout(std::move(layout)), m_assembler(ContactsByLayout(m_layout)) {}

TouchReportOutcome TouchReportReader::Take(std::span<const uint8_t> report) {
    const ReadTouchReport read = ReadTouchReportBytes(m_layout, report);
    if (read.values) return m_assembler.Take(*read.values);
    if (!read.fault.empty()) return m_assembler.Drop(read.fault);
    return {};
}
