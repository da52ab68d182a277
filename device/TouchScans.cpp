#include "TouchScans.h"

#include <algorithm>
#include <utility>

namespace {

int64_t Bounded(int64_t maximum) { return std::clamp<int64_t>(maximum, 0, kMostContactsInAScan); }

std::optional<int64_t> ReadOptional(const std::optional<ReportField>& field, std::span<const uint8_t> payload) {
    if (!field) return std::nullopt;
    return field->Read(payload);
}

}  // namespace

TouchScanAssembler::TouchScanAssembler(TouchLayout layout) : m_layout(std::move(layout)) {
    const int64_t slots = static_cast<int64_t>(m_layout.contacts.size());
    m_maximum = Bounded(m_layout.contactCount ? m_layout.contactCount->logicalMaximum : slots);
}

void TouchScanAssembler::SetDeclaredMaximum(int64_t maximum) { m_maximum = Bounded(maximum); }

TouchReportOutcome TouchScanAssembler::Take(std::span<const uint8_t> report) {
    TouchReportOutcome outcome;
    if (m_layout.reportId != 0 && (report.empty() || report[0] != m_layout.reportId)) return outcome;
    if (report.size() < m_layout.reportLength) {
        outcome.diagnostic = "report of " + std::to_string(report.size()) + " bytes, " +
                             std::to_string(m_layout.reportLength) + " declared: dropped";
        if (m_pending) outcome.diagnostic += ", with the scan it belonged to";
        m_pending.reset();
        return outcome;
    }
    const std::span<const uint8_t> payload = m_layout.Payload(report);
    const int64_t slots = static_cast<int64_t>(m_layout.contacts.size());
    const int64_t count = m_layout.contactCount ? m_layout.contactCount->Read(payload) : slots;

    if (count != 0 || !m_layout.contactCount) {
        if (m_pending)
            outcome.diagnostic = "a scan ended after " + std::to_string(m_pending->contacts.size()) + " of " +
                                 std::to_string(m_expected) + " contacts: dropped";
        m_pending.reset();
        if (count < 0 || count > m_maximum) {
            if (!outcome.diagnostic.empty()) outcome.diagnostic += "; ";
            outcome.diagnostic += "contact count " + std::to_string(count) + " outside 0 to " +
                                  std::to_string(m_maximum) + ": report dropped";
            return outcome;
        }
        m_pending = TouchScan{ReadOptional(m_layout.scanTime, payload), {}};
        m_expected = count;
    } else if (!m_pending) {
        outcome.diagnostic = "a report of contact count 0 continues no scan: dropped";
        return outcome;
    }

    const int64_t wanted = std::min(slots, m_expected - static_cast<int64_t>(m_pending->contacts.size()));
    if (std::string fault = AddContacts(payload, wanted); !fault.empty()) {
        if (!outcome.diagnostic.empty()) outcome.diagnostic += "; ";
        outcome.diagnostic += fault + ": scan dropped";
        m_pending.reset();
        return outcome;
    }
    outcome.scan = FinishIfComplete();
    return outcome;
}

std::string TouchScanAssembler::AddContacts(std::span<const uint8_t> payload, int64_t wanted) {
    for (int64_t i = 0; i < wanted; ++i) {
        const ContactFields& fields = m_layout.contacts[static_cast<size_t>(i)];
        TouchContact contact;
        contact.id = fields.id.Read(payload);
        if (contact.id < fields.id.logicalMinimum || contact.id > fields.id.logicalMaximum)
            return "contact id " + std::to_string(contact.id) + " outside " + std::to_string(fields.id.logicalMinimum) +
                   " to " + std::to_string(fields.id.logicalMaximum);
        for (const TouchContact& earlier : m_pending->contacts)
            if (earlier.id == contact.id) return "contact id " + std::to_string(contact.id) + " twice in one scan";
        contact.tip = fields.tip.Read(payload) != 0;
        contact.x = fields.x.field.Read(payload);
        contact.y = fields.y.field.Read(payload);
        contact.xMm = fields.x.Millimetres(contact.x);
        contact.yMm = fields.y.Millimetres(contact.y);
        contact.confidence = ReadOptional(fields.confidence, payload);
        contact.width = ReadOptional(fields.width, payload);
        contact.height = ReadOptional(fields.height, payload);
        m_pending->contacts.push_back(contact);
    }
    return {};
}

std::optional<TouchScan> TouchScanAssembler::FinishIfComplete() {
    if (static_cast<int64_t>(m_pending->contacts.size()) < m_expected) return std::nullopt;
    std::optional<TouchScan> done = std::move(m_pending);
    m_pending.reset();
    return done;
}
