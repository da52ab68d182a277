#pragma once
// The exit command as the frame must see it, whoever gives it (Escape in the main window, the end of a
// calibration): three exit reports on a live handle, each about 10 ms after the one before.

#include "wire_record.h"

#include <chrono>
#include <doctest/doctest.h>
#include <vector>

namespace e2e {

inline void CheckOneExitCommand(const WireRecord& record) {
    using namespace std::chrono_literals;
    constexpr size_t kReportsPerCommand = 3;
    // The command pauses 10 ms after each report; the record counts whole milliseconds.
    constexpr auto kSpacingEarliest = 9ms;
    constexpr auto kSpacingLatest = 500ms;

    const std::vector<std::chrono::milliseconds> exits = SendTimes(record, ExitReport());
    REQUIRE(exits.size() == kReportsPerCommand);
    for (size_t i = 1; i < exits.size(); ++i) {
        CAPTURE(i);
        CHECK(exits[i] - exits[i - 1] >= kSpacingEarliest);
        CHECK(exits[i] - exits[i - 1] <= kSpacingLatest);
    }
    const EventMatch isExit = SendOf(ExitReport());
    for (const WireEvent& event : record) {
        if (isExit(event)) CHECK(event.ok);
    }
}

}  // namespace e2e
