// The simulated frame's digitizer as a source of touch reports: a script's scans, sent as the frame's
// hybrid reports (TouchDigitizer.h) at their times on a virtual clock, so that a test of a 30 s stream
// takes no time. It can be told to be unplugged at a moment.
#pragma once

#include "TouchReportSource.h"
#include "TouchStrokes.h"
#include "VirtualClock.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class SimulatedTouchSource final : public TouchReportSource {
public:
    // The script starts at the clock's present time.
    SimulatedTouchSource(const TouchScript& script, VirtualClock& clock);

    // From `timeMs` after the start on, every wait fails as a read on a removed device does.
    void UnplugAt(uint64_t timeMs) { m_unplugMs = timeMs; }
    // Reports sent beside the script's, at a time after the start: another collection's, or garbage.
    void SendAt(uint64_t timeMs, std::vector<uint8_t> report);

    const TouchSourceFacts& Facts() const override { return m_facts; }
    TouchSourceEvent Next(std::chrono::milliseconds limit) override;

    static constexpr const char* kPath = "simulated frame";
    static constexpr uint32_t kUnpluggedError = 19;  // what Linux says of a removed device (ENODEV)

private:
    TouchLayout m_layout;
    TouchSourceFacts m_facts;
    VirtualClock& m_clock;
    uint64_t m_startMs;
    std::deque<std::pair<uint64_t, std::vector<uint8_t>>> m_reports;  // by time after the start
    std::optional<uint64_t> m_unplugMs;
};
