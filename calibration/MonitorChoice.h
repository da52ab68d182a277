#pragma once
// Which monitor a calibration is meant for: the one the user has put the given window on. Whatever shows
// targets to be touched asks this, so that they all appear on the same display.

#include "CalibrationPlacement.h"

#include <windows.h>

// The whole rectangle (not the work area) of the monitor that holds most of the window; the primary
// monitor when the window is on none, or is null.
MonitorRect MonitorRectForWindow(HWND window);
