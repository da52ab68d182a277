/*
 * Turns the monitor chosen for a calibration into its rectangle, pixel size and physical size.
 */
#include "CheckMonitor.h"

#include "MonitorChoice.h"

#include <algorithm>

MonitorArea DescribeCalibrationMonitor(HWND mainWindow) {
    const HMONITOR monitor = CalibrationMonitorFor(mainWindow);
    const MonitorRect bounds = MonitorRectOf(monitor);
    // Zeroed first, so the millimetre sizes stay 0 when no device context can be created.
    MonitorArea area{};
    area.rect = RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
    area.screen.widthPx = static_cast<uint32_t>(bounds.right - bounds.left);
    area.screen.heightPx = static_cast<uint32_t>(bounds.bottom - bounds.top);
    // The monitor's own context; without a device name, the whole display's.
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    const bool named = ::GetMonitorInfoW(monitor, &info) && info.szDevice[0];
    HDC dc = ::CreateDCW(named ? info.szDevice : L"DISPLAY", nullptr, nullptr, nullptr);
    if (dc) {
        // Held at 0 or more, because a negative int cast to uint32_t would become a huge size.
        area.screen.widthMm = static_cast<uint32_t>(std::max(0, ::GetDeviceCaps(dc, HORZSIZE)));
        area.screen.heightMm = static_cast<uint32_t>(std::max(0, ::GetDeviceCaps(dc, VERTSIZE)));
        ::DeleteDC(dc);
    }
    return area;
}
