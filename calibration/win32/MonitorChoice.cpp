#include "MonitorChoice.h"

HMONITOR CalibrationMonitorFor(HWND window) { return ::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY); }

MonitorRect MonitorRectOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info)) {
        const RECT& bounds = info.rcMonitor;
        return MonitorRect{bounds.left, bounds.top, bounds.right, bounds.bottom};
    }
    // The primary monitor starts at the origin by definition.
    return MonitorRect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

MonitorRect MonitorRectForWindow(HWND window) { return MonitorRectOf(CalibrationMonitorFor(window)); }
