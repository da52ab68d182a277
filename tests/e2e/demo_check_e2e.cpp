// The calibration check of Quenrick-demo.exe as a user goes through it: opened from the main window's
// system menu, a line of instructions and five targets on the main window's monitor, a touch near each,
// the result in a dialog as a picture and as figures, and Escape ending it with nothing left behind. Nothing of it reaches the frame: the simulated frame's
// record stays as the start-up probe left it.

#include "calibration_screen.h"
#include "check_session.h"
#include "demo_session.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/png_file.h"
#include "harness/screen_capture.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "program_session.h"
#include "wire_record.h"

#include <doctest/doctest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace e2e;

namespace {

// The class of a menu opened on the screen.
constexpr wchar_t kMenuClass[] = L"#32768";
// Long enough for the pane to take a touch and repaint, had it been going to.
constexpr auto kSettle = 500ms;
// Where a touch mark would show: its cross spans 6 pixels each way.
constexpr int kMarkReach = 8;
// The pane's instruction line stands centred just below the top edge, in a 20-pixel face.
constexpr int kInstructionBandHeight = 40;
// Enough glyph bodies for a line of text; a stray speck stays far below it.
constexpr int kMinimumInstructionInk = 150;

struct CheckTexts {
    const wchar_t* caption;
    const wchar_t* pixels;  // the unit after dx and dy
    const wchar_t* good;
    const wchar_t* again;
    // The legend states the factor between these two.
    const wchar_t* magnifiedBefore;
    const wchar_t* magnifiedAfter;
};
const CheckTexts kEnglish{
    L"Calibration check",        L"px",         L"Verdict: Good",
    L"Verdict: Calibrate again", L"Offsets × ", L". A touch inside its target's circle is Good.",
};
const CheckTexts kChinese{
    L"校准检查", L"像素", L"结论: 良好", L"结论: 请重新校准", L"偏移放大 ", L" 倍。触点落在目标的圆圈内即为良好。",
};

// The demo once its start-up probe has ended: from then on nothing should reach the frame.
size_t WaitForProbeEnd(const DemoSession& demo) {
    const HWND probeBox = ControlById(demo.MainWindow(), kProbeValueBox);
    REQUIRE(WaitUntil([&] { return !ReadWindowText(probeBox).value_or(L"").empty(); }, kReactionTimeout));
    return demo.Record().size();
}

// The instruction line: text across the middle half of the band at the top of the pane, between the two
// top targets.
bool PaneShowsInstructions() {
    const Bitmap screen = CaptureScreen();
    const RECT display = PrimaryDisplay();
    const int quarter = (display.right - display.left) / 4;
    const std::optional<InkExtent> ink =
        FindInk(screen, PixelBox{display.left + quarter, 0, display.right - quarter, kInstructionBandHeight}, {});
    return ink && ink->count >= kMinimumInstructionInk;
}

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

// Touches every target `dx` pixels right of it, the instructions shown above each, and returns the result
// dialog. The pane is saved before its last touch under `paneScreenshot` when that is not empty.
HWND TouchAllTargets(const DemoSession& demo, HWND pane, int dx, const CheckTexts& texts,
                     const std::wstring& paneScreenshot = {}) {
    return TouchAllCheckTargets(demo, pane, dx, texts.caption, kReactionTimeout, [&](int target) {
        CAPTURE(target);
        CHECK(PaneShowsInstructions());
        if (target == kCheckTargets && !paneScreenshot.empty())
            SavePng(CaptureScreen(), ScreenshotPath(paneScreenshot));
    });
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

// How many pixels of a picture are in the colours of touches within the "Good" limit and beyond it.
struct TouchColours {
    int green = 0;
    int red = 0;
};

TouchColours TouchColoursIn(const Bitmap& picture) {
    TouchColours colours;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb pixel = picture.Pixel(x, y);
            if (pixel.green > 100 && pixel.red < 60 && pixel.blue < 60) ++colours.green;
            if (pixel.red > 150 && pixel.green < 60 && pixel.blue < 60) ++colours.red;
        }
    }
    return colours;
}

// The picture above the figures: the magnification its legend states, and the touches in green within the
// "Good" limit or in red beyond it, all of one colour here as every touch is off alike.
void CheckResultPicture(HWND result, const CheckTexts& texts, bool good, std::optional<int> magnification) {
    const std::wstring legend = WindowText(ControlById(result, kCheckLegendControl));
    CAPTURE(legend);
    const std::wstring before = texts.magnifiedBefore;
    const std::wstring after = texts.magnifiedAfter;
    REQUIRE(legend.starts_with(before));
    REQUIRE(legend.ends_with(after));
    const std::wstring factor = legend.substr(before.size(), legend.size() - before.size() - after.size());
    CHECK((factor == L"10" || factor == L"5" || factor == L"2" || factor == L"1"));
    if (magnification) CHECK(factor == std::to_wstring(*magnification));

    // The dialog may not have painted yet: the touches show once it has.
    const HWND picture = ControlById(result, kCheckPictureControl);
    TouchColours colours;
    CHECK(WaitUntil(
        [&] {
            colours = TouchColoursIn(CaptureWindow(picture));
            return colours.green + colours.red > 0;
        },
        kReactionTimeout));
    CAPTURE(colours.green);
    CAPTURE(colours.red);
    CHECK((good ? colours.green : colours.red) > 0);
    CHECK((good ? colours.red : colours.green) == 0);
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
        std::optional<int> magnification;  // nothing where it depends on the size of the dialog's font
        const wchar_t* name;
    };
    for (const Round round : {Round{5, true, 10, L"good"}, Round{40, false, std::nullopt, L"bad"}}) {
        CAPTURE(round.dx);
        const HWND pane = OpenCheck(demo, kReactionTimeout);
        REQUIRE(pane != nullptr);
        // The pane looks the same in both rounds.
        const std::wstring paneScreenshot = round.good ? screenshotPrefix + L"-pane" : L"";
        HWND result = TouchAllTargets(demo, pane, round.dx, texts, paneScreenshot);
        CHECK_FALSE(IsWindow(pane));
        CheckReport(result, round.dx, texts, round.good);
        CheckResultPicture(result, texts, round.good, round.magnification);
        CheckOnMonitorOf(result, demo.MainWindow());
        SaveScreenshotOf(result, screenshotPrefix + L"-result-" + round.name);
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
    const HWND pane = OpenCheck(demo, kReactionTimeout);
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
    const HWND pane = OpenCheck(demo, kReactionTimeout);
    REQUIRE(pane != nullptr);
    REQUIRE(WaitUntil([&] { return PaneShowsTarget(1); }, kReactionTimeout));

    // The centre lies far more than a quarter of the screen's shorter side from target 1.
    const POINT misclick = CheckTargetPixel(kCentreCheckTarget);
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
        const HWND pane = OpenCheck(demo, kReactionTimeout);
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
