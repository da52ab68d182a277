/*
 * Finds the calibration window and its targets in screen coordinates, and polls screenshots until
 * a wanted target shows.
 */
#include "calibration_screen.h"

#include "harness/screen_capture.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"

#include <cmath>

namespace e2e {

HWND WaitForCalibrationWindow(DWORD processId, std::chrono::milliseconds timeout) {
    return WaitForTopLevelWindow(processId, WindowQuery{std::wstring(), std::wstring(kDialogClass)}, timeout);
}

RECT PrimaryDisplay() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// The centre is worked out from the display's size, then moved by its origin. On a display 1920
// wide whose left edge is at 1920, target 1 is at x = 192 + 1920 = 2112.
ScreenPointF TargetCentre(int target, const RECT& display) {
    const ScreenPointF centre = TargetCentreWithin(target, display.right - display.left, display.bottom - display.top);
    return {display.left + centre.x, display.top + centre.y};
}

POINT TargetTouchPoint(int target, const RECT& display) {
    const ScreenPointF centre = TargetCentre(target, display);
    return POINT{std::lround(centre.x), std::lround(centre.y)};
}

std::optional<Bitmap> WaitForTargetOn(const RECT& display, int target, std::chrono::milliseconds timeout) {
    std::optional<Bitmap> screen;
    // Each try replaces the screenshot, so the one returned is the very one that passed. After a
    // timeout the last one is dropped.
    const bool shown = WaitUntil(
        [&] {
            screen = CaptureScreenRect(display);
            return TargetShown(*screen) == target;
        },
        timeout);
    return shown ? screen : std::nullopt;
}

}  // namespace e2e
