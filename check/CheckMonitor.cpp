/*
 * Picks the check's monitor and describes it by rectangle, pixel size and reported millimetres.
 * Failed queries leave usable values: the primary screen's size, or 0 mm.
 */
#include "CheckMonitor.h"

#include <algorithm>

HMONITOR CalibrationMonitorOf(HWND mainWindow) { return ::MonitorFromWindow(mainWindow, MONITOR_DEFAULTTOPRIMARY); }

MonitorArea DescribeMonitor(HMONITOR monitor) {
    // Zeroed so that szDevice is empty if the query fails, which the choice of context below
    // tests.
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    MonitorArea area{};
    if (!::GetMonitorInfoW(monitor, &info)) {
        area.rect = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    } else {
        area.rect = info.rcMonitor;
    }
    area.screen.widthPx = static_cast<uint32_t>(area.rect.right - area.rect.left);
    area.screen.heightPx = static_cast<uint32_t>(area.rect.bottom - area.rect.top);
    // The monitor's own context; without a device name, the whole display's.
    HDC dc = ::CreateDCW(info.szDevice[0] ? info.szDevice : L"DISPLAY", nullptr, nullptr, nullptr);
    if (dc) {
        // Clamped before the cast, as a negative value would turn into a huge unsigned size that
        // counts as known.
        area.screen.widthMm = static_cast<uint32_t>(std::max(0, ::GetDeviceCaps(dc, HORZSIZE)));
        area.screen.heightMm = static_cast<uint32_t>(std::max(0, ::GetDeviceCaps(dc, VERTSIZE)));
        ::DeleteDC(dc);
    }
    return area;
}
