// Coverage: the frame seen as the bands of its lamps, columns along X (the bottom edge's lamps) and rows
// along Y (the left edge's), numbered from the logical minimum. A band that a finger's trace crossed but
// in which the frame reported no contact is a dead line: a lamp or its sensor blocked or failed.
#pragma once

#include "TouchSession.h"

#include <cstdint>
#include <string>
#include <vector>

struct LampGrid {
    int64_t columns = 0;
    int64_t rows = 0;
    int64_t firstColumnLamp = 1;
    int64_t firstRowLamp = 1;
    bool fromLamps = false;  // false: a fixed grid, the device information being unknown
};

// Without the frame's lamp counts, bands of about a lamp's width on a 32-inch frame.
constexpr int64_t kFixedGridColumns = 128;
constexpr int64_t kFixedGridRows = 72;
// More lamps than any frame has along an edge: the information is not to be believed.
constexpr int64_t kMostLampsOnAnEdge = 4096;

LampGrid LampGridOf(const TouchSession& session);

struct DeadLine {
    enum class Axis { X, Y };
    Axis axis = Axis::X;
    int64_t band = 0;  // from 0 at the logical minimum
    std::string name;  // "bottom edge, lamp 37 of 120"
};

struct Coverage {
    LampGrid grid;
    std::vector<bool> columnSeen;  // a contact was reported in the band
    std::vector<bool> rowSeen;
    std::vector<DeadLine> deadLines;
};

Coverage MeasureCoverage(const TouchSession& session);
