// Quenrick-demo.exe against a slow frame, each feature call taking about 40 ms as a busy USB device may:
// Escape while an exchange is on the wire, and exchanges asked for while another one holds the frame.
// The frame records a call that begins while another call on the same handle is still in flight. And a
// stalled frame, whose calls take 10 s: Escape still ends the program at once.

#include "calibration_screen.h"
#include "demo_session.h"
#include "demo_settings.h"
#include "exit_command_check.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "program_session.h"
#include "wire_record.h"

#include <doctest/doctest.h>
#include <optional>
#include <string>
#include <thread>

using namespace e2e;

namespace {

constexpr wchar_t kSlowCall[] = L"40";

// The connect probe's first report goes on the wire as soon as the buttons are enabled; well after that it
// is surely under way.
constexpr auto kProbeUnderWay = 500ms;
// Escape waits about 1 s for the stalled call, then the program ends.
constexpr auto kStalledEscapeLatest = 1500ms;
// An unanswered exchange of slow calls: seven sends, six reads and the pauses, well under this.
constexpr auto kResultLatest = 10s;
constexpr size_t kTriesOfAnUnansweredExchange = 7;
// A user's second click, soon after the first.
constexpr auto kNextClick = 100ms;

constexpr wchar_t kResultCaption[] = L"Saving Status";
constexpr int kSavedMessage = 1026;
constexpr wchar_t kSaved[] = L"Save Successfully!";
constexpr int kSavedOk = 1027;

// The record once it shows a read that follows the first send of `report`: the exchange is then past its
// first pause, and its next call follows at once.
bool ExchangeInItsTries(const DemoSession& demo, const WireBytes& report) {
    const WireRecord record = demo.Record();
    const std::optional<size_t> first = FindFirst(record, SendOf(report));
    return first.has_value() && FindFirst(record, AnyRead(), *first).has_value();
}

}  // namespace

TEST_CASE("Escape while an exchange is on the wire: three exit reports, no call overlapping another") {
    struct Case {
        std::string name;
        FrameSettings settings;
        int button;  // 0: the connect probe, which needs no click
        WireBytes exchangeReport;
    };
    const Case cases[] = {
        {"during the connect probe", {{kDemoCallMs, kSlowCall}, {kDemoProbe, kSilent}}, 0, ProbeReport()},
        {"during a reset", {{kDemoCallMs, kSlowCall}, {kDemoReset, kResetNeverAnswered}}, kResetButton, ResetReport()},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const DemoSession demo(c.settings);
        if (c.button != 0) {
            // The probe answers at once; the reset starts once it is over.
            REQUIRE(WaitUntil([&] { return ExchangeInItsTries(demo, ProbeReport()); }, kReactionTimeout));
            ClickButton(ControlById(demo.MainWindow(), c.button));
        }
        REQUIRE(WaitUntil([&] { return ExchangeInItsTries(demo, c.exchangeReport); }, kResultLatest));
        PressKey(demo.MainWindow(), VK_ESCAPE);
        REQUIRE(demo.Program().WaitForExit(kExitTimeout).has_value());

        const WireRecord record = demo.Record();
        CheckOneExitCommand(record);
        CHECK(Count(record, OverlappingCall()) == 0);
    }
}

TEST_CASE("a click while a button's discovery waits its turn is refused with a sign, the buttons disabled until "
          "they take clicks again; then Reset runs before Calibration") {
    const DemoSession demo(FrameSettings{{kDemoCallMs, kSlowCall}, {kDemoInfo, kSilent}, {kDemoAck, kNeverAcks}});
    const HWND calibrationButton = ControlById(demo.MainWindow(), kCalibrationButton);

    // The information query of a silent frame holds the frame for its seven tries after its dialog closes.
    ClickButton(ControlById(demo.MainWindow(), kVersionInfoButton));
    const HWND information =
        WaitForTopLevelWindow(demo.Program().Id(), WindowQuery{kInformationCaption, kDialogClass}, kReactionTimeout);
    REQUIRE(information != nullptr);
    ClickButton(ControlById(information, kInformationOkButton));
    REQUIRE(WaitUntil([&] { return IsEnabled(demo.MainWindow()); }, kReactionTimeout));

    // Reset while the query still holds the frame: its discovery, and then its exchange, wait their turn.
    ClickButton(ControlById(demo.MainWindow(), kResetButton));
    // Calibration a moment later, as a user's next click: the window would not act on it now, and says so.
    std::this_thread::sleep_for(kNextClick);
    REQUIRE_MESSAGE(Count(demo.Record(), SendOf(InformationQueryReport())) < kTriesOfAnUnansweredExchange,
                    "the query ended before the second click");
    CHECK_MESSAGE(!IsEnabled(calibrationButton), "Calibration looks ready while a click of it would be dropped");
    for (int id : kMainButtons) {
        CAPTURE(id);
        CHECK(!IsEnabled(ControlById(demo.MainWindow(), id)));
    }

    // Enabled again as soon as the window takes clicks: the reset's discovery has answered.
    REQUIRE(WaitUntil([&] { return IsEnabled(calibrationButton); }, kResultLatest));
    CHECK(Count(demo.Record(), SendOf(InformationQueryReport())) == kTriesOfAnUnansweredExchange);
    ClickButton(calibrationButton);
    const HWND calibration = WaitForCalibrationWindow(demo.Program().Id(), kReactionTimeout);
    REQUIRE(calibration != nullptr);

    // The reset runs when the query lets go, and reports that the frame saved.
    const HWND result =
        WaitForTopLevelWindow(demo.Program().Id(), WindowQuery{kResultCaption, kDialogClass}, kResultLatest);
    REQUIRE(result != nullptr);
    CHECK(WindowText(ControlById(result, kSavedMessage)) == kSaved);

    // The calibration takes the frame after the reset.
    REQUIRE(WaitUntil([&] { return FindFirst(demo.Record(), SendOf(PointStartReport(kFirstTarget))).has_value(); },
                      kReactionTimeout));
    const WireRecord record = demo.Record();
    const std::optional<size_t> reset = FindFirst(record, SendOf(ResetReport()));
    const std::optional<size_t> point = FindFirst(record, SendOf(PointStartReport(kFirstTarget)));
    REQUIRE(reset.has_value());
    REQUIRE(point.has_value());
    CHECK(*reset < *point);
    CHECK(Count(record, SendOf(InformationQueryReport()), *reset) == 0);  // the query had ended
    CHECK(Count(record, OverlappingCall()) == 0);

    ClickButton(ControlById(result, kSavedOk));
    PressKey(calibration, VK_ESCAPE);
    CHECK(WaitUntil([&] { return !IsWindow(calibration) && !IsWindow(result); }, kReactionTimeout));
}

TEST_CASE(
    "Escape while a feature call is stalled for 10 s: the program ends within about 1.5 s, without exit reports") {
    const DemoSession demo(FrameSettings{{kDemoCallMs, kStalledCall}});
    std::this_thread::sleep_for(kProbeUnderWay);

    const Stopwatch sinceEscape;
    PressKey(demo.MainWindow(), VK_ESCAPE);
    const std::optional<DWORD> exitCode = demo.Program().WaitForExit(kExitTimeout);
    const std::chrono::milliseconds ended = sinceEscape.Elapsed();
    MESSAGE("ended " << ended.count() << " ms after Escape");
    REQUIRE(exitCode.has_value());
    CHECK(*exitCode == 0);
    CHECK(ended <= kStalledEscapeLatest);
    // The exit command never had its turn: the stalled report ended with the program, unrecorded.
    CHECK(SendTimes(demo.Record(), ExitReport()).empty());
}
