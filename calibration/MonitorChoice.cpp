/*
 * Turns a window into its monitor's rectangle, falling back to the primary screen's metrics if the
 * query fails.
 */
#include "MonitorChoice.h"

MonitorRect MonitorRectForWindow(HWND window) {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is filled in first.
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info)) {
        const RECT& monitor = info.rcMonitor;
        return MonitorRect{monitor.left, monitor.top, monitor.right, monitor.bottom};
    }
    // The primary monitor starts at the origin by definition.
    return MonitorRect{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}
