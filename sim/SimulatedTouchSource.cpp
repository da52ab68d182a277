/*
 * Plays a touch script as a queue of timed digitizer reports. The constructor turns the script's
 * scans into report bytes, SendAt slips further reports in, and Next moves the virtual clock
 * forward to whichever comes first: the next report, the unplugging or the end of the wait. Times
 * in the queue count from m_startMs, not from the clock's zero.
 */
#include "SimulatedTouchSource.h"

#include "FrameReportDescriptor.h"
#include "SimulatedFrame.h"
#include "TouchDigitizer.h"

#include <algorithm>
#include <stdexcept>

namespace {

TouchLayout FrameLayout() {
    const TouchDescriptor parsed = ParseTouchDescriptor(FrameReportDescriptor());
    if (!parsed.layout) throw std::logic_error("the simulated frame's descriptor: " + parsed.error);
    return *parsed.layout;
}

}  // namespace

SimulatedTouchSource::SimulatedTouchSource(const TouchScript& script, VirtualClock& clock)
    : m_layout(FrameLayout()), m_facts(FactsOfLayout(m_layout)), m_clock(clock), m_startMs(clock.NowMs()) {
    m_facts.vendorId = SimulatedFrame::kDefaultVendorId;
    m_facts.productId = SimulatedFrame::kProductId;
    m_facts.path = kPath;
    m_facts.declaredMaximum = m_layout.contactCountMaximum->Read(ContactCountMaximumReport());
    // Appending without sorting relies on PlayTouchScript giving its scans in time order. The
    // reports of one scan share its time and keep their order.
    for (const TimedScan& scan : PlayTouchScript(script))
        for (std::vector<uint8_t>& report : DigitizerReports(scan.contacts, scan.timeMs))
            m_reports.emplace_back(scan.timeMs, std::move(report));
}

// Keeps m_reports sorted, since Next looks at the front alone. A report with the same time as
// queued ones goes after them.
void SimulatedTouchSource::SendAt(uint64_t timeMs, std::vector<uint8_t> report) {
    const auto later = std::upper_bound(m_reports.begin(), m_reports.end(), timeMs,
                                        [](uint64_t time, const auto& entry) { return time < entry.first; });
    m_reports.emplace(later, timeMs, std::move(report));
}

TouchSourceEvent SimulatedTouchSource::Next(std::chrono::milliseconds limit) {
    for (;;) {
        const uint64_t now = m_clock.NowMs() - m_startMs;
        const uint64_t until = now + static_cast<uint64_t>(limit.count());
        if (m_unplugMs && *m_unplugMs <= now)
            return TouchSourceEvent{
                TouchSourceEvent::Kind::Failed, {}, {}, SystemError{kUnpluggedError, "No such device"}};
        // With nothing queued, a time just past the wait makes the check below end in a timeout.
        const uint64_t next = m_reports.empty() ? until + 1 : m_reports.front().first;
        // With now at 100, a limit of 50 and a report due at 120, the wait ends at 120. A report
        // due exactly at `until` is still delivered.
        const uint64_t wake = std::min({next, until, m_unplugMs.value_or(until)});
        if (wake > now) m_clock.Pause(static_cast<unsigned>(wake - now));
        // The next turn finds the unplug time reached and returns the failure, even if a report is
        // due at the same moment.
        if (m_unplugMs && *m_unplugMs <= wake) continue;
        if (next > wake) return TouchSourceEvent{};
        std::vector<uint8_t> report = std::move(m_reports.front().second);
        m_reports.pop_front();
        if (std::optional<TouchSourceEvent> event = EventOfReportBytes(m_layout, report)) return std::move(*event);
        limit = std::chrono::milliseconds(until - wake);
    }
}
