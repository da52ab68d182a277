// The calibration of Quenrick-demo.exe as a user goes through it: the full-screen window, one target
// after another at the screen's corners, the frame told to leave calibration once after the fourth
// point, and Escape ending the window in any phase of a point. Checked on the screen's pixels and in the
// simulated frame's record of what reached it.

#include "calibration_screen.h"
#include "demo_session.h"
#include "demo_settings.h"
#include "exit_command_check.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/left_button_hold.h"
#include "harness/png_file.h"
#include "harness/program_under_test.h"
#include "harness/screen_capture.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "planted_dlls.h"
#include "program_session.h"
#include "wire_record.h"

#include <chrono>
#include <doctest/doctest.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// A point is started, echoed and tested 200 ms apart: a few seconds cover one even on a busy machine.
constexpr auto kTargetTimeout = 5s;
// The user-interface thread never waits for the exchange: a window closes within a few messages.
constexpr auto kClosedAtOnce = 2s;
// Status reports go out about 200 ms apart while a point waits: this many show that it waits.
constexpr size_t kStatusReportsOfAWait = 3;

constexpr int kPointsPerCalibration = 4;

// The instructions' first line, in 20-pixel glyphs: the English sentence runs past this width (it is
// about 500 pixels before it wraps), the Chinese one stops well short of it (about 280 pixels).
constexpr int kFirstLineWidthBetweenLanguages = 400;

// The screen once it shows `target` alone, or nothing when it did not in time.
std::optional<Bitmap> WaitForTarget(int target) { return WaitForTargetOn(PrimaryDisplay(), target, kTargetTimeout); }

HWND StartCalibration(const DemoSession& demo) {
    ClickButton(ControlById(demo.MainWindow(), kCalibrationButton));
    return WaitForCalibrationWindow(demo.Program().Id(), kReactionTimeout);
}

// Escape ends the calibration window at once, whatever its exchange is doing.
void EscapeFrom(HWND calibration) {
    const Stopwatch sinceEscape;
    PressKey(calibration, VK_ESCAPE);
    CHECK(WaitUntil([&] { return !IsWindow(calibration); }, kReactionTimeout));
    CHECK(sinceEscape.Elapsed() <= kClosedAtOnce);
}

void CheckInstructionsLanguage(const Bitmap& screen, bool chinese) {
    const std::optional<InkExtent> firstLine = InstructionFirstLine(screen);
    REQUIRE_MESSAGE(firstLine.has_value(), "no instruction text");
    const int width = firstLine->bounds.right - firstLine->bounds.left;
    CAPTURE(width);
    CHECK((width < kFirstLineWidthBetweenLanguages) == chinese);
}

}  // namespace

TEST_CASE("a whole calibration: four targets clockwise from the top left, then the exit command once") {
    struct Case {
        const char* name;
        size_t declaredReport;       // the frame's declared feature report length; 0: none
        const wchar_t* screenshots;  // the name the targets' screenshots start with; nullptr: none
    };
    const Case cases[] = {
        {"a frame that takes every report as it comes", 0, L"calibration-target-"},
        {"a frame that declares 64-byte reports", kLongDeclaredReport, nullptr},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const DemoSession demo(DeclaringReportLength({{kDemoAck, kAcksByItself}}, c.declaredReport));
        const HWND calibration = StartCalibration(demo);
        REQUIRE(calibration != nullptr);
        const RECT covered = ScreenRect(calibration);
        const RECT display = PrimaryDisplay();
        CHECK(EqualRect(&covered, &display));
        CHECK_FALSE(IsEnabled(demo.MainWindow()));

        for (int target = kFirstTarget; target <= kLastTarget; ++target) {
            CAPTURE(target);
            const std::optional<Bitmap> screen = WaitForTarget(target);
            REQUIRE(screen.has_value());
            if (c.screenshots != nullptr) SavePng(*screen, ScreenshotPath(c.screenshots + std::to_wstring(target)));
            if (target == kFirstTarget) CheckInstructionsLanguage(*screen, false);
        }
        REQUIRE(WaitUntil([&] { return !IsWindow(calibration); }, kTargetTimeout));

        // Each point started after the previous one was acknowledged, and the exit reports came only after
        // the fourth acknowledgement, three of them, about 10 ms apart.
        const WireRecord record = demo.Record();
        std::optional<size_t> previousAcknowledgement;
        for (int point = 1; point <= kPointsPerCalibration; ++point) {
            CAPTURE(point);
            const std::optional<size_t> start = FindFirst(record, SendOf(PointStartReport(point)));
            REQUIRE(start.has_value());
            if (previousAcknowledgement) CHECK(*start > *previousAcknowledgement);
            const std::optional<size_t> acknowledgement = FindFirst(record, AcknowledgementOf(point), *start);
            REQUIRE(acknowledgement.has_value());
            previousAcknowledgement = acknowledgement;
        }
        const std::optional<size_t> firstExit = FindFirst(record, SendOf(ExitReport()));
        REQUIRE(firstExit.has_value());
        CHECK(*firstExit > *previousAcknowledgement);
        // After the fourth point the exchange sends nothing more: every later frame is an exit report.
        CHECK(Count(record, AnySend(), *firstExit) == Count(record, SendOf(ExitReport()), *firstExit));
        CheckOneExitCommand(record);
        if (c.declaredReport != 0) CHECK(EverySendHasLength(record, c.declaredReport));

        // The main window is back, and answers.
        REQUIRE(WaitUntil([&] { return IsEnabled(demo.MainWindow()); }, kReactionTimeout));
        ClickButton(ControlById(demo.MainWindow(), kLanguageButton));
        CHECK(WaitUntil([&] { return ReadWindowText(demo.MainWindow()) == std::wstring(kChineseCaption); },
                        kReactionTimeout));
    }
}

TEST_CASE("Chinese (PRC) locale: the calibration instructions are in Chinese") {
    const DemoSession demo(FrameSettings{{kDemoAck, kNeverAcks}});
    const HWND calibration = StartCalibration(demo);
    REQUIRE(calibration != nullptr);
    const std::optional<Bitmap> screen = WaitForTarget(kFirstTarget);
    REQUIRE(screen.has_value());
    SavePng(*screen, ScreenshotPath(L"calibration-chinese"));
    CheckInstructionsLanguage(*screen, true);
    EscapeFrom(calibration);
}

TEST_CASE("Escape during target 2 closes the window at once, sends no exit command, and the next one starts over") {
    const DemoSession demo(FrameSettings{{kDemoAck, kAcksByItself}});
    const HWND first = StartCalibration(demo);
    REQUIRE(first != nullptr);
    REQUIRE(WaitForTarget(2).has_value());
    const size_t eventsAtEscape = demo.Record().size();
    EscapeFrom(first);
    REQUIRE_MESSAGE(Count(demo.Record(), SendOf(PointStartReport(3))) == 0,
                    "the test came too late: point 3 had started");
    REQUIRE(WaitUntil([&] { return IsEnabled(demo.MainWindow()); }, kReactionTimeout));

    const HWND second = StartCalibration(demo);
    REQUIRE(second != nullptr);
    CHECK(WaitForTarget(kFirstTarget).has_value());
    CHECK(WaitUntil([&] { return Count(demo.Record(), SendOf(PointStartReport(1)), eventsAtEscape) > 0; },
                    kTargetTimeout));
    EscapeFrom(second);
    CHECK(SendTimes(demo.Record(), ExitReport()).empty());
}

TEST_CASE("Escape in every phase of a point, over and over: no exit command, and the program stays usable") {
    // When Escape comes: at once, or once the frame has seen this much since the calibration's first start
    // frame. A phase that must not move on has a frame that never acknowledges.
    using Reached = std::function<bool(const WireRecord& record, size_t firstStart)>;
    struct Phase {
        std::string name;
        const wchar_t* frameAck;
        Reached reached;  // empty: as soon as the window is up
    };
    const Phase phases[] = {
        {"as soon as the window is up", kNeverAcks, Reached()},
        {"awaiting the echo", kNeverAcks, [](const WireRecord&, size_t) { return true; }},
        {"awaiting the acknowledgement", kNeverAcks,
         [](const WireRecord& record, size_t firstStart) {
             return FindFirst(record, SendOf(PointStatusReport(1)), firstStart).has_value();
         }},
        {"at an acknowledgement", kAcksByItself,
         [](const WireRecord& record, size_t firstStart) {
             return FindFirst(record, AcknowledgementOf(1), firstStart).has_value();
         }},
    };
    constexpr int kRoundsPerPhase = 5;
    for (const Phase& phase : phases) {
        CAPTURE(phase.name);
        const DemoSession demo(FrameSettings{{kDemoAck, phase.frameAck}});
        for (int round = 0; round < kRoundsPerPhase; ++round) {
            CAPTURE(round);
            const size_t eventsBefore = demo.Record().size();
            const HWND calibration = StartCalibration(demo);
            REQUIRE(calibration != nullptr);
            if (phase.reached) {
                REQUIRE(WaitUntil(
                    [&] {
                        const WireRecord record = demo.Record();
                        const std::optional<size_t> firstStart =
                            FindFirst(record, SendOf(PointStartReport(1)), eventsBefore);
                        return firstStart && phase.reached(record, *firstStart);
                    },
                    kTargetTimeout));
            }
            EscapeFrom(calibration);
        }
        REQUIRE(demo.Program().IsRunning());
        REQUIRE(WaitUntil([&] { return IsEnabled(demo.MainWindow()); }, kReactionTimeout));
        const HWND last = StartCalibration(demo);
        REQUIRE(last != nullptr);
        CHECK(WaitForTarget(kFirstTarget).has_value());
        EscapeFrom(last);
        CHECK(SendTimes(demo.Record(), ExitReport()).empty());
    }
}

TEST_CASE("with hid.dll, setupapi.dll and gdiplus.dll planted beside it, it loads none and draws the target as usual") {
    REQUIRE(LoaderPrefersPlantedDlls());
    const ProgramBesidePlantedDlls copy(ProgramUnderTest());
    const DemoSession demo(FrameSettings{{kDemoAck, kNeverAcks}}, copy.Program());
    REQUIRE(StartCalibration(demo) != nullptr);
    const std::optional<Bitmap> screen = WaitForTarget(kFirstTarget);
    CHECK(copy.LoadedPlantedDlls() == L"");
    REQUIRE(screen.has_value());
    CHECK(InstructionFirstLine(*screen).has_value());
}

TEST_CASE("a held touch captures the point: the target advances only while the button is held") {
    const DemoSession demo(FrameSettings{{kDemoAck, kAcksWhileHeld}});
    const HWND calibration = StartCalibration(demo);
    REQUIRE(calibration != nullptr);
    REQUIRE(WaitForTarget(kFirstTarget).has_value());

    // Untouched, the point waits: status reports go out, no acknowledgement comes, target 1 stays.
    REQUIRE(WaitUntil([&] { return Count(demo.Record(), SendOf(PointStatusReport(1))) >= kStatusReportsOfAWait; },
                      kTargetTimeout));
    CHECK_FALSE(FindFirst(demo.Record(), AcknowledgementOf(1)).has_value());
    CHECK(TargetShown(CaptureScreen()) == kFirstTarget);

    {
        LeftButtonHold finger(calibration, TargetTouchPoint(kFirstTarget));
        // Let go as soon as point 2 starts, well before its first test 400 ms later.
        REQUIRE(WaitUntil([&] { return FindFirst(demo.Record(), SendOf(PointStartReport(2))).has_value(); },
                          kTargetTimeout));
        finger.Release();
    }
    CHECK(WaitForTarget(2).has_value());
    const size_t eventsAtRelease = demo.Record().size();
    REQUIRE(WaitUntil(
        [&] { return Count(demo.Record(), SendOf(PointStatusReport(2)), eventsAtRelease) >= kStatusReportsOfAWait; },
        kTargetTimeout));
    CHECK_FALSE(FindFirst(demo.Record(), AcknowledgementOf(2)).has_value());
    // Waited for, not caught in one capture: on a loaded machine a capture can fall inside a repaint.
    CHECK(WaitForTarget(2).has_value());
    EscapeFrom(calibration);
}
