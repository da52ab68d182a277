// The calibration of Quenrick-demo.exe as a user goes through it: the full-screen window, one target
// after another at the screen's corners, the frame told to leave calibration once after the fourth
// point, and Escape ending the window in any phase of a point. Checked on the screen's pixels and in the
// simulated frame's record of what reached it.

#include "calibration_screen.h"
#include "demo_session.h"
#include "program_session.h"
#include "wire_record.h"

#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/left_button_hold.h"
#include "harness/png_file.h"
#include "harness/screen_capture.h"
#include "harness/wait.h"
#include "harness/window_state.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace e2e;

namespace {

constexpr wchar_t kAckSetting[] = L"QUENRICK_DEMO_ACK";
// The frame captures each point by itself, after about three status frames (about 1 s a point).
constexpr wchar_t kAcksByItself[] = L"auto";
// The frame captures a point while the left mouse button is held, as a finger on it.
constexpr wchar_t kAcksWhileHeld[] = L"touch";
constexpr wchar_t kNeverAcks[] = L"never";

// A point is started, echoed and tested 200 ms apart: a few seconds cover one even on a busy machine.
constexpr auto kTargetTimeout = 5s;
// The user-interface thread never waits for the exchange: a window closes within a few messages.
constexpr auto kClosedAtOnce = 2s;
// The exit command pauses 10 ms after each frame; the record counts whole milliseconds.
constexpr auto kExitSpacingEarliest = 9ms;
constexpr auto kExitSpacingLatest = 500ms;
constexpr int kExitFrameCount = 3;
// Status frames go out about 200 ms apart while a point waits: this many show that it waits.
constexpr int kStatusFramesOfAWait = 3;

constexpr int kPointsPerCalibration = 4;

// The instructions' first line, in 20-pixel glyphs: the English sentence runs past this width (it is
// about 500 pixels before it wraps), the Chinese one stops well short of it (about 280 pixels).
constexpr int kFirstLineWidthBetweenLanguages = 400;

long IndexOfFirst(const WireRecord& record, size_t from, const std::function<bool(const RecordedEvent&)>& match) {
    const auto found = std::find_if(record.begin() + static_cast<long>(from), record.end(), match);
    return found == record.end() ? -1 : static_cast<long>(found - record.begin());
}

long CountFrom(const WireRecord& record, size_t from, const WireBytes& frame) {
    return static_cast<long>(std::count_if(record.begin() + static_cast<long>(from), record.end(),
                                           [&](const RecordedEvent& e) { return IsSendOf(e, frame); }));
}

bool HasAcknowledgementFrom(const WireRecord& record, size_t from, int point) {
    return IndexOfFirst(record, from, [point](const RecordedEvent& e) { return IsPointAcknowledgement(e, point); }) >= 0;
}

// The screen once it shows `target` alone, or nothing when it did not in time.
std::optional<Bitmap> WaitForTarget(int target) {
    std::optional<Bitmap> screen;
    const bool shown = WaitUntil(
        [&] {
            screen = CaptureScreen();
            return TargetShown(*screen) == target;
        },
        kTargetTimeout);
    return shown ? screen : std::nullopt;
}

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

void CheckInstructionsShown(bool chinese, const std::wstring& screenshot) {
    const DemoSession demo(FrameSettings{{kAckSetting, kNeverAcks}});
    const HWND calibration = StartCalibration(demo);
    REQUIRE(calibration != nullptr);
    const std::optional<Bitmap> screen = WaitForTarget(kFirstTarget);
    REQUIRE(screen.has_value());
    SavePng(*screen, ScreenshotPath(screenshot));
    CheckInstructionsLanguage(*screen, chinese);
    EscapeFrom(calibration);
}

}  // namespace

TEST_CASE("a whole calibration: four targets clockwise from the top left, then the exit command once") {
    const DemoSession demo(FrameSettings{{kAckSetting, kAcksByItself}});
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
        SavePng(*screen, ScreenshotPath(L"calibration-target-" + std::to_wstring(target)));
        if (target == kFirstTarget) CheckInstructionsLanguage(*screen, false);
    }
    REQUIRE(WaitUntil([&] { return !IsWindow(calibration); }, kTargetTimeout));

    // Each point started after the previous one was acknowledged, and the exit frames came only after
    // the fourth acknowledgement, three of them, about 10 ms apart.
    const WireRecord record = demo.Record();
    long previousAcknowledgement = -1;
    for (int point = 1; point <= kPointsPerCalibration; ++point) {
        CAPTURE(point);
        const long start = IndexOfFirst(record, 0, [point](const RecordedEvent& e) { return IsSendOf(e, PointStartFrame(point)); });
        const long acknowledgement =
            IndexOfFirst(record, 0, [point](const RecordedEvent& e) { return IsPointAcknowledgement(e, point); });
        CHECK(start > previousAcknowledgement);
        CHECK(acknowledgement > start);
        previousAcknowledgement = acknowledgement;
    }
    const long firstExit = IndexOfFirst(record, 0, [](const RecordedEvent& e) { return IsSendOf(e, ExitFrame()); });
    REQUIRE(firstExit >= 0);
    CHECK(firstExit > previousAcknowledgement);
    // After the fourth point the exchange sends nothing more: every later frame is an exit frame.
    CHECK(IndexOfFirst(record, static_cast<size_t>(firstExit), [](const RecordedEvent& e) {
              return e.kind == RecordedEvent::Kind::Send && !IsSendOf(e, ExitFrame());
          }) < 0);
    const std::vector<std::chrono::milliseconds> exits = SendTimes(record, ExitFrame());
    REQUIRE(exits.size() == kExitFrameCount);
    for (size_t i = 1; i < exits.size(); ++i) {
        CAPTURE(i);
        CHECK(exits[i] - exits[i - 1] >= kExitSpacingEarliest);
        CHECK(exits[i] - exits[i - 1] <= kExitSpacingLatest);
    }

    // The main window is back, and answers.
    REQUIRE(WaitUntil([&] { return IsEnabled(demo.MainWindow()); }, kReactionTimeout));
    ClickButton(ControlById(demo.MainWindow(), kLanguageButton));
    CHECK(WaitUntil([&] { return ReadWindowText(demo.MainWindow()) == std::wstring(kChineseCaption); }, kReactionTimeout));
}

TEST_CASE("the calibration instructions are in English") {
    CheckInstructionsShown(false, L"calibration-english");
}

TEST_CASE("Chinese (PRC) locale: the calibration instructions are in Chinese") {
    CheckInstructionsShown(true, L"calibration-chinese");
}

TEST_CASE("Escape during target 2 closes the window at once, sends no exit command, and the next calibration starts over") {
    const DemoSession demo(FrameSettings{{kAckSetting, kAcksByItself}});
    const HWND first = StartCalibration(demo);
    REQUIRE(first != nullptr);
    REQUIRE(WaitForTarget(2).has_value());
    const size_t eventsAtEscape = demo.Record().size();
    EscapeFrom(first);
    REQUIRE_MESSAGE(CountFrom(demo.Record(), 0, PointStartFrame(3)) == 0, "the test came too late: point 3 had started");
    CHECK(IsEnabled(demo.MainWindow()));

    const HWND second = StartCalibration(demo);
    REQUIRE(second != nullptr);
    CHECK(WaitForTarget(kFirstTarget).has_value());
    CHECK(WaitUntil([&] { return CountFrom(demo.Record(), eventsAtEscape, PointStartFrame(1)) > 0; }, kTargetTimeout));
    EscapeFrom(second);
    CHECK(SendTimes(demo.Record(), ExitFrame()).empty());
}

TEST_CASE("Escape in every phase of a point, over and over: no exit command, and the program stays usable") {
    // When Escape comes: at once, or once the frame has seen this much since the calibration's first start
    // frame. A phase that must not move on has a frame that never acknowledges.
    using Reached = std::function<bool(const WireRecord& record, size_t firstStart)>;
    struct Phase {
        const char* name;
        const wchar_t* frameAck;
        Reached reached;  // empty: as soon as the window is up
    };
    const Phase phases[] = {
        {"as soon as the window is up", kNeverAcks, Reached()},
        {"awaiting the echo", kNeverAcks, [](const WireRecord&, size_t) { return true; }},
        {"awaiting the acknowledgement", kNeverAcks,
         [](const WireRecord& record, size_t firstStart) { return CountFrom(record, firstStart, PointStatusFrame(1)) > 0; }},
        {"at an acknowledgement", kAcksByItself,
         [](const WireRecord& record, size_t firstStart) { return HasAcknowledgementFrom(record, firstStart, 1); }},
    };
    constexpr int kRoundsPerPhase = 5;
    for (const Phase& phase : phases) {
        CAPTURE(phase.name);
        const DemoSession demo(FrameSettings{{kAckSetting, phase.frameAck}});
        for (int round = 0; round < kRoundsPerPhase; ++round) {
            CAPTURE(round);
            const size_t eventsBefore = demo.Record().size();
            const HWND calibration = StartCalibration(demo);
            REQUIRE(calibration != nullptr);
            if (phase.reached) {
                REQUIRE(WaitUntil(
                    [&] {
                        const WireRecord record = demo.Record();
                        const long firstStart = IndexOfFirst(
                            record, eventsBefore, [](const RecordedEvent& e) { return IsSendOf(e, PointStartFrame(1)); });
                        return firstStart >= 0 && phase.reached(record, static_cast<size_t>(firstStart));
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
        CHECK(SendTimes(demo.Record(), ExitFrame()).empty());
    }
}

TEST_CASE("a held touch captures the point: the target advances only while the button is held") {
    const DemoSession demo(FrameSettings{{kAckSetting, kAcksWhileHeld}});
    const HWND calibration = StartCalibration(demo);
    REQUIRE(calibration != nullptr);
    REQUIRE(WaitForTarget(kFirstTarget).has_value());

    // Untouched, the point waits: status frames go out, no acknowledgement comes, target 1 stays.
    REQUIRE(WaitUntil([&] { return CountFrom(demo.Record(), 0, PointStatusFrame(1)) >= kStatusFramesOfAWait; },
                      kTargetTimeout));
    CHECK_FALSE(HasAcknowledgementFrom(demo.Record(), 0, 1));
    CHECK(TargetShown(CaptureScreen()) == kFirstTarget);

    {
        LeftButtonHold finger(calibration, TargetTouchPoint(kFirstTarget));
        // Let go as soon as point 2 starts, well before its first test 400 ms later.
        REQUIRE(WaitUntil([&] { return CountFrom(demo.Record(), 0, PointStartFrame(2)) > 0; }, kTargetTimeout));
        finger.Release();
    }
    CHECK(WaitForTarget(2).has_value());
    const size_t eventsAtRelease = demo.Record().size();
    REQUIRE(WaitUntil(
        [&] { return CountFrom(demo.Record(), eventsAtRelease, PointStatusFrame(2)) >= kStatusFramesOfAWait; },
        kTargetTimeout));
    CHECK_FALSE(HasAcknowledgementFrom(demo.Record(), 0, 2));
    CHECK(TargetShown(CaptureScreen()) == 2);
    EscapeFrom(calibration);
}
