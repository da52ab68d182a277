#pragma once
// The monitor the check runs on, and what it reports of itself.

#include "TouchCheck.h"

#include <windows.h>

// The monitor a calibration covers: the one that holds most of the main window, or the primary one
// when the window lies on none. The one place that makes this choice for the check.
HMONITOR CalibrationMonitorOf(HWND mainWindow);

struct MonitorArea {
    RECT rect;           // in virtual-screen coordinates
    CheckScreen screen;  // its size in pixels, and in millimetres as its device context reports it
};

MonitorArea DescribeMonitor(HMONITOR monitor);
