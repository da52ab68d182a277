#pragma once
// The monitor the check runs on, and what it reports of itself.

#include "TouchCheck.h"

#include <windows.h>

struct MonitorArea {
    RECT rect;           // in virtual-screen coordinates
    CheckScreen screen;  // its size in pixels, and in millimetres as its device context reports it
};

// The monitor a calibration started from this main window would cover.
MonitorArea DescribeCalibrationMonitor(HWND mainWindow);
