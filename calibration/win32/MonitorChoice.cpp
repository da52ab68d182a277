/*
 * Finds the monitor a window lies on and reads its rectangle and rotation from Windows. The handle
 * from the first function is what the other two take. Both query the system anew on each call and
 * fall back to a default when a query fails, so a caller sees no error.
 */
#include "MonitorChoice.h"

// The enumerators must equal the DMDO_ constants, as MonitorOrientationOf passes
// dmDisplayOrientation on as a raw number.
static_assert(static_cast<DWORD>(DisplayOrientation::Default) == DMDO_DEFAULT);
static_assert(static_cast<DWORD>(DisplayOrientation::Rotated90) == DMDO_90);
static_assert(static_cast<DWORD>(DisplayOrientation::Rotated180) == DMDO_180);
static_assert(static_cast<DWORD>(DisplayOrientation::Rotated270) == DMDO_270);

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

DisplayOrientation MonitorOrientationOf(HMONITOR monitor) {
    // The EX form adds szDevice, the name EnumDisplaySettingsExW looks the display up by.
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(monitor, &info)) return DisplayOrientation::Default;
    DEVMODEW settings{};
    settings.dmSize = sizeof settings;
    if (!::EnumDisplaySettingsExW(info.szDevice, ENUM_CURRENT_SETTINGS, &settings, 0))
        return DisplayOrientation::Default;
    if (!(settings.dmFields & DM_DISPLAYORIENTATION)) return DisplayOrientation::Default;
    return DisplayOrientationFromValue(settings.dmDisplayOrientation);
}
