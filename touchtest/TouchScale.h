// Millimetres on the frame from its logical units: by the frame's own physical extent where its
// descriptor gives one, else by the size of the screen it is mounted on, as the caller measured it.
#pragma once

#include "TouchReportSource.h"

#include <cstdint>
#include <optional>

struct SizeMm {
    double width = 0;
    double height = 0;
};

struct PointMm {
    double x = 0;
    double y = 0;
};

struct TouchScale {
    enum class Source { Frame, Screen, None };
    Source source = Source::None;
    SizeMm size;
    int64_t xMaximum = 0;
    int64_t yMaximum = 0;

    bool Known() const { return source != Source::None; }
    PointMm At(int64_t x, int64_t y) const;
    // How far the point is from the nearest edge.
    double FromEdge(PointMm point) const;
};

TouchScale ScaleOf(const TouchSourceFacts& frame, std::optional<SizeMm> screen);
