#pragma once
// Which monitor a calibration is meant for: the one the user has put the given window on. Whatever shows
// targets to be touched asks this, so that they all appear on the same display.

#include "CalibrationPlacement.h"
#include "TargetGeometry.h"

#include <windows.h>

// The monitor that holds most of the window; the primary monitor when the window is on none, or is null.
HMONITOR CalibrationMonitorFor(HWND window);
// The monitor's whole rectangle (not the work area).
MonitorRect MonitorRectOf(HMONITOR monitor);
// How the desktop is turned on the monitor, from its current display settings; the default when they
// cannot be read.
DisplayOrientation MonitorOrientationOf(HMONITOR monitor);
