// The calibration check of Quenrick-demo.exe as a user goes through it: opened from the main window's
// system menu, five targets on the main window's monitor, a touch near each, the figures in a dialog,
// and Escape ending it with nothing left behind. Nothing of it reaches the frame: the simulated frame's
// record stays as the start-up probe left it.

#include "calibration_screen.h"
#include "demo_session.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/left_button_hold.h"
#include "harness/png_file.h"
#include "harness/screen_capture.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "program_session.h"
#include "wire_record.h"

#include <cmath>
#include <doctest/doctest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace e2e;

namespace {

// The system-menu command of the check, right after About's 16.
constexpr WPARAM kCheckCommand = 0x20;
constexpr int kCheckTargets = 5;
constexpr int kCentreTarget = 5;
// The class of a menu opened on the screen.
constexpr wchar_t kMenuClass[] = L"#32768";
// Long enough for the pane to take a touch and repaint, had it been going to.
constexpr auto kSettle = 500ms;
// Where a touch mark would show: its cross spans 6 pixels each way.
constexpr int kMarkReach = 8;

struct CheckTexts {
    const wchar_t* caption;
    const wchar_t* pixels;  // the unit after dx and dy
    const wchar_t* good;
    const wchar_t* again;
};
const CheckTexts kEnglish{L"Calibration check", L"px", L"Verdict: Good", L"Verdict: Calibrate again"};
const CheckTexts kChinese{L"校准检查", L"像素", L"结论: 良好", L"结论: 请重新校准"};

ScreenPointF CheckTargetCentre(int target) {
    if (target != kCentreTarget) return TargetCentre(target);
    const RECT display = PrimaryDisplay();
    return {display.right * 0.5f, display.bottom * 0.5f};
}

POINT CheckTargetPixel(int target) {
    const ScreenPointF centre = CheckTargetCentre(target);
    return POINT{std::lround(centre.x), std::lround(centre.y)};
}

// The demo once its start-up probe has ended: from then on nothing should reach the frame.
size_t WaitForProbeEnd(const DemoSession& demo) {
    const HWND probeBox = ControlById(demo.MainWindow(), kProbeValueBox);
    REQUIRE(WaitUntil([&] { return !ReadWindowText(probeBox).value_or(L"").empty(); }, kReactionTimeout));
    return demo.Record().size();
}

// What the item in the system menu does: WM_SYSCOMMAND with its command. The pane is a caption-less
// dialog like the calibration window.
HWND OpenCheck(const DemoSession& demo) {
    PostMessageW(demo.MainWindow(), WM_SYSCOMMAND, kCheckCommand, 0);
    return WaitForCalibrationWindow(demo.Program().Id(), kReactionTimeout);
}

bool PaneShowsTarget(int target) { return ShowsTargetAt(CaptureScreen(), CheckTargetCentre(target)); }

void Tap(HWND pane, POINT at) {
    LeftButtonHold finger(pane, at);
    finger.Release();
}

POINT Shifted(POINT point, int dx, int dy) { return POINT{point.x + dx, point.y + dy}; }

HWND ReportControl(HWND dialog) {
    for (HWND control : ChildControlsOf(dialog)) {
        if (WindowClassName(control) == L"Edit") return control;
    }
    return nullptr;
}

std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool Contains(const std::vector<std::wstring>& lines, const std::wstring& wanted) {
    for (const std::wstring& line : lines) {
        if (line == wanted) return true;
    }
    return false;
}

// Touches every target `dx` pixels right of it, waiting for each to show first, and returns the result
// dialog. The pane is saved before its last touch under `paneScreenshot` when that is not empty.
HWND TouchAllTargets(const DemoSession& demo, HWND pane, int dx, const CheckTexts& texts,
                     const std::wstring& paneScreenshot = {}) {
    for (int target = 1; target <= kCheckTargets; ++target) {
        CAPTURE(target);
        REQUIRE(WaitUntil([&] { return PaneShowsTarget(target); }, kReactionTimeout));
        if (target == kCheckTargets && !paneScreenshot.empty())
            SavePng(CaptureScreen(), ScreenshotPath(paneScreenshot));
        Tap(pane, Shifted(CheckTargetPixel(target), dx, 0));
    }
    const HWND result = WaitForTopLevelWindow(demo.Program().Id(),
                                              WindowQuery{texts.caption, std::wstring(kDialogClass)}, kReactionTimeout);
    REQUIRE(result != nullptr);
    return result;
}

// The figures the dialog lists, with every target `dx` right and level with its target.
void CheckReport(HWND result, int dx, const CheckTexts& texts, bool good) {
    const HWND report = ReportControl(result);
    REQUIRE(report != nullptr);
    const LONG style = GetWindowLongW(report, GWL_STYLE);
    CHECK((style & ES_READONLY) != 0);
    CHECK((style & ES_MULTILINE) != 0);
    const std::vector<std::wstring> lines = Lines(WindowText(report));
    CAPTURE(WindowText(report));
    const std::wstring offset = L"dx = " + std::to_wstring(dx) + L" " + texts.pixels + L", dy = 0 " + texts.pixels;
    int targetLines = 0;
    for (const std::wstring& line : lines) {
        if (line.find(offset) != std::wstring::npos) ++targetLines;
    }
    CHECK(targetLines == kCheckTargets);
    CHECK(Contains(lines, good ? texts.good : texts.again));
    CHECK_FALSE(Contains(lines, good ? texts.again : texts.good));
}

// The dialog lies on the main window's monitor.
void CheckOnMonitorOf(HWND window, HWND mainWindow) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(mainWindow, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT own = ScreenRect(window);
    RECT common;
    IntersectRect(&common, &own, &monitor.rcMonitor);
    CHECK(EqualRect(&common, &own));
}

// Closes the result with its OK button; afterwards only the main window is left, enabled.
void CloseResult(const DemoSession& demo, HWND result) {
    ClickButton(ControlById(result, IDOK));
    CHECK(WaitUntil([&] { return !IsWindow(result); }, kReactionTimeout));
    CHECK(WaitUntil([&] { return IsEnabled(demo.MainWindow()); }, kReactionTimeout));
    CHECK(TopLevelWindowsOf(demo.Program().Id()) == std::vector<HWND>{demo.MainWindow()});
}

void RunWholeCheck(const CheckTexts& texts, const std::wstring& screenshotPrefix) {
    const DemoSession demo;
    const size_t eventsAfterProbe = WaitForProbeEnd(demo);
    struct Round {
        int dx;
        bool good;
    };
    for (const Round round : {Round{5, true}, Round{40, false}}) {
        CAPTURE(round.dx);
        const HWND pane = OpenCheck(demo);
        REQUIRE(pane != nullptr);
        // The good round is the one worth showing.
        const bool screenshots = round.good;
        HWND result = TouchAllTargets(demo, pane, round.dx, texts, screenshots ? screenshotPrefix + L"-pane" : L"");
        CHECK_FALSE(IsWindow(pane));
        CheckReport(result, round.dx, texts, round.good);
        CheckOnMonitorOf(result, demo.MainWindow());
        if (screenshots) SaveScreenshotOf(result, screenshotPrefix + L"-result");
        CloseResult(demo, result);
    }
    CHECK(demo.Record().size() == eventsAfterProbe);
}

// The system menu opened from the keyboard as a user opens it (Alt+Space): Up from its top goes round
// to the last item, which must open the check, and the item before it must open the About box. The
// menu's texts cannot be read from another process: the screenshot shows them.
void CheckSystemMenuOrder(const std::wstring& screenshotName) {
    const DemoSession demo;
    struct MenuCase {
        int upPresses;       // from the top of the menu, Up goes round to its last item
        WindowQuery opened;  // what choosing that item opens
    };
    const MenuCase cases[] = {
        {1, WindowQuery{std::wstring(), std::wstring(kDialogClass)}},
        {2, WindowQuery{L"关于 Quenrick", std::wstring(kDialogClass)}},
    };
    for (const MenuCase& c : cases) {
        CAPTURE(c.upPresses);
        PostMessageW(demo.MainWindow(), WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
        REQUIRE(WaitForTopLevelWindow(demo.Program().Id(), WindowQuery{std::nullopt, std::wstring(kMenuClass)},
                                      kReactionTimeout) != nullptr);
        if (c.upPresses == 1) {
            // The menu paints just after it shows.
            std::this_thread::sleep_for(kSettle);
            SavePng(CaptureScreen(), ScreenshotPath(screenshotName));
        }
        for (int i = 0; i < c.upPresses; ++i) PressKey(demo.MainWindow(), VK_UP);
        PressKey(demo.MainWindow(), VK_RETURN);
        const HWND opened = WaitForTopLevelWindow(demo.Program().Id(), c.opened, kReactionTimeout);
        REQUIRE(opened != nullptr);
        if (c.upPresses == 1) {
            const RECT covered = ScreenRect(opened);
            const RECT display = PrimaryDisplay();
            CHECK(EqualRect(&covered, &display));
        }
        PressKey(opened, VK_ESCAPE);
        CHECK(WaitUntil([&] { return !IsWindow(opened); }, kReactionTimeout));
    }
}

}  // namespace

TEST_CASE("the check covers the main window's monitor, here the whole virtual desktop, and sends nothing") {
    const DemoSession demo;
    const size_t eventsAfterProbe = WaitForProbeEnd(demo);
    const HWND pane = OpenCheck(demo);
    REQUIRE(pane != nullptr);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    REQUIRE(GetMonitorInfoW(MonitorFromWindow(demo.MainWindow(), MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT covered = ScreenRect(pane);
    const RECT desktop{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                       GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    CHECK(EqualRect(&covered, &monitor.rcMonitor));
    CHECK(EqualRect(&covered, &desktop));
    CHECK_FALSE(IsEnabled(demo.MainWindow()));
    CHECK(WaitUntil([&] { return PaneShowsTarget(1); }, kReactionTimeout));
    PressKey(pane, VK_ESCAPE);
    CHECK(WaitUntil([&] { return !IsWindow(pane); }, kReactionTimeout));
    CHECK(demo.Record().size() == eventsAfterProbe);
}

TEST_CASE("touches 5 px right of every target are Good, 40 px right call for another calibration") {
    RunWholeCheck(kEnglish, L"check");
}

TEST_CASE("Chinese (PRC) locale: the check reports in Chinese") { RunWholeCheck(kChinese, L"check-chinese"); }

TEST_CASE("a misclick does not advance: the target stays, unmarked, and the report ignores it") {
    const DemoSession demo;
    const size_t eventsAfterProbe = WaitForProbeEnd(demo);
    const HWND pane = OpenCheck(demo);
    REQUIRE(pane != nullptr);
    REQUIRE(WaitUntil([&] { return PaneShowsTarget(1); }, kReactionTimeout));

    // The centre lies far more than a quarter of the screen's shorter side from target 1.
    const POINT misclick = CheckTargetPixel(kCentreTarget);
    Tap(pane, misclick);
    std::this_thread::sleep_for(kSettle);
    const Bitmap screen = CaptureScreen();
    CHECK(ShowsTargetAt(screen, CheckTargetCentre(1)));
    CHECK_FALSE(ShowsTargetAt(screen, CheckTargetCentre(2)));
    CHECK_FALSE(InkNear(screen, misclick.x, misclick.y, kMarkReach));
    SavePng(screen, ScreenshotPath(L"check-after-misclick"));

    // Had the misclick been taken for target 1, its offset would show there and the fifth touch below
    // would find the pane gone.
    const HWND result = TouchAllTargets(demo, pane, 5, kEnglish);
    CheckReport(result, 5, kEnglish, true);
    CloseResult(demo, result);
    CHECK(demo.Record().size() == eventsAfterProbe);
}

TEST_CASE("Escape at any target closes the pane and leaves nothing behind") {
    const DemoSession demo;
    const size_t eventsAfterProbe = WaitForProbeEnd(demo);
    for (int escapeAt = 1; escapeAt <= kCheckTargets; ++escapeAt) {
        CAPTURE(escapeAt);
        const HWND pane = OpenCheck(demo);
        REQUIRE(pane != nullptr);
        for (int target = 1; target < escapeAt; ++target) {
            REQUIRE(WaitUntil([&] { return PaneShowsTarget(target); }, kReactionTimeout));
            Tap(pane, CheckTargetPixel(target));
        }
        REQUIRE(WaitUntil([&] { return PaneShowsTarget(escapeAt); }, kReactionTimeout));
        PressKey(pane, VK_ESCAPE);
        REQUIRE(WaitUntil([&] { return !IsWindow(pane); }, kReactionTimeout));
        std::this_thread::sleep_for(kSettle);
        CHECK(TopLevelWindowsOf(demo.Program().Id()) == std::vector<HWND>{demo.MainWindow()});
        CHECK(IsEnabled(demo.MainWindow()));
    }
    // The program still answers.
    ClickButton(ControlById(demo.MainWindow(), kLanguageButton));
    CHECK(WaitUntil([&] { return ReadWindowText(demo.MainWindow()) == std::wstring(kChineseCaption); },
                    kReactionTimeout));
    CHECK(demo.Record().size() == eventsAfterProbe);
}

TEST_CASE("the system menu, opened from the keyboard: the check is its last item, right after About") {
    CheckSystemMenuOrder(L"check-system-menu");
}

TEST_CASE("Chinese (PRC) locale: the system menu, opened from the keyboard, with the check in Chinese") {
    CheckSystemMenuOrder(L"check-system-menu-chinese");
}
