#pragma once
// Where the calibration window goes: over the whole of one monitor, wherever that monitor lies among the
// others. The targets and the instructions are then laid out from the window's own top-left corner.

#include <cstdint>

// A monitor's rectangle in virtual-screen coordinates, right and bottom exclusive. A monitor left of or
// above the primary one has a negative origin.
struct MonitorRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

// The window's top-left corner in virtual-screen coordinates, and its size in pixels: the width and
// height that the targets and the instructions are laid out from.
struct CalibrationPlacement {
    int32_t left;
    int32_t top;
    uint32_t width;
    uint32_t height;
};

// Covers the monitor exactly. A rectangle with no area gives a window of no size, on which no target
// is drawn.
CalibrationPlacement PlacementOnMonitor(const MonitorRect& monitor);
