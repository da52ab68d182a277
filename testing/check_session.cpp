/*
 * Drives the check with a posted menu command, then alternates between reading screenshots and
 * sending real mouse input. The pane that OpenCheck returns is handed to TouchAllCheckTargets,
 * which waits for each target before touching it and then looks for the result dialog in the same
 * process. Looking and touching both start from CheckTargetCentre, so they agree on where a target
 * stands.
 */
#include "check_session.h"

#include "harness/harness_error.h"
#include "harness/left_button_hold.h"
#include "harness/screen_capture.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"

#include <cmath>

namespace e2e {
namespace {

// The system-menu command of the check, right after About's 16.
constexpr WPARAM kCheckCommand = 0x20;
constexpr float kCentreFraction = 0.5f;

}  // namespace

ScreenPointF CheckTargetCentre(int target) {
    if (target != kCentreCheckTarget) return TargetCentre(target);
    const RECT display = PrimaryDisplay();
    // The primary display starts at (0, 0), so right and bottom are its width and height: 1920 x
    // 1080 gives (960, 540).
    return {display.right * kCentreFraction, display.bottom * kCentreFraction};
}

POINT CheckTargetPixel(int target) {
    const ScreenPointF centre = CheckTargetCentre(target);
    return POINT{std::lround(centre.x), std::lround(centre.y)};
}

HWND OpenCheck(const DemoSession& demo, std::chrono::milliseconds timeout) {
    // What the item in the system menu does. The pane is a caption-less dialog like the calibration window.
    PostMessageW(demo.MainWindow(), WM_SYSCOMMAND, kCheckCommand, 0);
    return WaitForCalibrationWindow(demo.Program().Id(), timeout);
}

bool PaneShowsTarget(int target) { return ShowsTargetAt(CaptureScreen(), CheckTargetCentre(target)); }

void Tap(HWND pane, POINT at) {
    LeftButtonHold finger(pane, at);
    finger.Release();
}

HWND TouchAllCheckTargets(const DemoSession& demo, HWND pane, int dx, const std::wstring& resultCaption,
                          std::chrono::milliseconds timeout, const std::function<void(int target)>& beforeTouch) {
    for (int target = 1; target <= kCheckTargets; ++target) {
        // Each target gets the full timeout, and so does the dialog, so a run can last up to six
        // timeouts.
        if (!WaitUntil([&] { return PaneShowsTarget(target); }, timeout))
            throw HarnessError("the check's pane did not show target " + std::to_string(target));
        if (beforeTouch) beforeTouch(target);
        const POINT centre = CheckTargetPixel(target);
        // Only the touch is shifted by dx; the screenshot was compared with the unshifted centre.
        Tap(pane, POINT{centre.x + dx, centre.y});
    }
    const HWND result =
        WaitForTopLevelWindow(demo.Program().Id(), WindowQuery{resultCaption, std::wstring(kDialogClass)}, timeout);
    if (!result) throw HarnessError("the check's result dialog did not show");
    return result;
}

}  // namespace e2e
