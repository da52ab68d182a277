// The calibration goes to the display the user has put the main window on. Runs on Wine's two-monitor
// set-up (scripts/wine-variant.sh two-monitors): the primary monitor 0,0-800,600 and a second one
// 0,0-1024,768. Both start at the origin, so a window right of or below 800 x 600 lies on the second
// monitor only, and the two calibrations differ in their size and so in every target's place.

#include "calibration_screen.h"
#include "demo_session.h"
#include "demo_settings.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/png_file.h"
#include "harness/screen_capture.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "program_session.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// The frame captures each point by itself, about 1 s after it started.
constexpr auto kTargetTimeout = 5s;

constexpr RECT kPrimaryMonitor{0, 0, 800, 600};
constexpr RECT kSecondMonitor{0, 0, 1024, 768};

struct MonitorCase {
    std::string name;
    POINT mainWindowAt;
    RECT monitor;
    // Target 1 and 3 as the user sees them, in screen pixels.
    ScreenPointF target1;
    ScreenPointF target3;
    const wchar_t* screenshot;
};

void MoveWindowTo(HWND window, POINT corner) {
    REQUIRE(SetWindowPos(window, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    REQUIRE(WaitUntil(
        [&] {
            const RECT now = ScreenRect(window);
            return now.left == corner.x && now.top == corner.y;
        },
        kReactionTimeout));
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

void CheckCalibrationFollowsMainWindow(const MonitorCase& c) {
    CAPTURE(c.name);
    const DemoSession demo(FrameSettings{{kDemoAck, kAcksByItself}});
    MoveWindowTo(demo.MainWindow(), c.mainWindowAt);

    // The rig itself: the system puts the main window on the monitor the case is about.
    MONITORINFO holding{};
    holding.cbSize = sizeof holding;
    REQUIRE(GetMonitorInfoW(MonitorFromWindow(demo.MainWindow(), MONITOR_DEFAULTTONULL), &holding));
    REQUIRE_MESSAGE(SameRect(holding.rcMonitor, c.monitor), "main window on " << Describe(holding.rcMonitor));
    SavePng(CaptureScreenRect(c.monitor), ScreenshotPath(std::wstring(c.screenshot) + L"-main-window"));

    ClickButton(ControlById(demo.MainWindow(), kCalibrationButton));
    const HWND calibration = WaitForCalibrationWindow(demo.Program().Id(), kReactionTimeout);
    REQUIRE(calibration != nullptr);
    const RECT covered = ScreenRect(calibration);
    CHECK_MESSAGE(SameRect(covered, c.monitor), "calibration window at " << Describe(covered));

    // The places the pixels are looked for, independent of the display helpers' own arithmetic.
    const ScreenPointF first = TargetCentre(kFirstTarget, c.monitor);
    CHECK(first.x == c.target1.x);
    CHECK(first.y == c.target1.y);
    const ScreenPointF third = TargetCentre(3, c.monitor);
    CHECK(third.x == c.target3.x);
    CHECK(third.y == c.target3.y);

    const std::optional<Bitmap> target1 = WaitForTargetOn(c.monitor, kFirstTarget, kTargetTimeout);
    REQUIRE_MESSAGE(target1.has_value(), "target 1 never showed at its place");
    SavePng(*target1, ScreenshotPath(std::wstring(c.screenshot) + L"-target-1"));
    CHECK(InstructionFirstLine(*target1).has_value());
    const std::optional<Bitmap> target3 = WaitForTargetOn(c.monitor, 3, kTargetTimeout);
    REQUIRE_MESSAGE(target3.has_value(), "target 3 never showed at its place");
    SavePng(*target3, ScreenshotPath(std::wstring(c.screenshot) + L"-target-3"));

    PressKey(calibration, VK_ESCAPE);
    CHECK(WaitUntil([&] { return !IsWindow(calibration); }, kReactionTimeout));
}

}  // namespace

TEST_CASE("the calibration covers the monitor that holds the main window, and its targets stand on it") {
    const std::vector<MonitorCase> cases{
        {"main window on the second monitor, beyond the primary's corner",
         {900, 650},
         kSecondMonitor,
         {102.4f, 76.8f},
         {921.6f, 691.2f},
         L"monitor-second"},
        {"main window wholly on the second monitor",
         {816, 480},
         kSecondMonitor,
         {102.4f, 76.8f},
         {921.6f, 691.2f},
         L"monitor-second-whole"},
        {"main window on the primary monitor",
         {100, 100},
         kPrimaryMonitor,
         {80.0f, 60.0f},
         {720.0f, 540.0f},
         L"monitor-primary"},
    };
    for (const MonitorCase& c : cases) CheckCalibrationFollowsMainWindow(c);
}
