// Fingers on the simulated frame, scripted: a path per finger over a span of time, and the faults of an
// infrared frame a technician is called out for: noise (jitter), a dead band (a blocked lamp: nothing is
// reported inside a range of X or Y), a ghost (a contact that appears beside two close fingers), and a
// slow report rate. Played into the scans the frame reports, at the times it reports them.
#pragma once

#include "TouchDigitizer.h"

#include <cstdint>
#include <optional>
#include <vector>

struct LogicalPoint {
    uint16_t x = 0;
    uint16_t y = 0;
};

// A finger put down at its path's first point at `startMs`, moved along the path at an even pace, and
// lifted at its last point `durationMs` later.
struct Stroke {
    uint8_t id = 0;
    uint64_t startMs = 0;
    uint64_t durationMs = 0;
    std::vector<LogicalPoint> path;
};

struct DeadBand {
    enum class Axis { X, Y };
    Axis axis = Axis::X;
    uint16_t from = 0;  // both ends inside the band
    uint16_t to = 0;
};

struct TouchScript {
    std::vector<Stroke> strokes;
    uint64_t scanIntervalMs = 10;  // the report rate: a slow frame scans less often
    uint16_t jitter = 0;           // each reported coordinate moved by up to this many logical units
    std::vector<DeadBand> deadBands{};
    // Two fingers closer than this on both axes make a ghost where one's X meets the other's Y.
    std::optional<uint16_t> ghostDistance{};
};

struct TimedScan {
    uint64_t timeMs = 0;
    std::vector<DigitizerContact> contacts;
};

// The scans the frame reports, in time order: one each scan interval while a finger is down, the lifts
// in the first scan after a stroke ends; an interval with nothing to report gives no scan.
std::vector<TimedScan> PlayTouchScript(const TouchScript& script);
