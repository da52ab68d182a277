// Quenrick-demo.exe's main window keeps answering while the frame is missing or stalled: its thread never
// sleeps and never waits for the frame. It is probed with WM_NULL every few tens of milliseconds from here
// through a button's discovery that finds nothing (the box and the waits around it) and through Escape while
// a feature call is stalled; a window thread that blocked would leave a probe unanswered for a second or
// more. And while a button's discovery or its waits run, the buttons are disabled: the user asked once, and
// sees that the window cannot take another click until they are enabled again.

#include "demo_session.h"
#include "demo_settings.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/message_box.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "main_window_silence.h"
#include "program_session.h"
#include "wire_record.h"

#include <doctest/doctest.h>
#include <vector>

using namespace e2e;

namespace {

// A window that answers is heard from within milliseconds; this leaves room for a loaded machine, and is
// far below the seconds a sleeping thread stays silent.
constexpr auto kLongestSilence = 300ms;
// The failed discovery's box comes about 1 s after the click.
constexpr auto kBoxLatest = 8s;
// The program's own wait after the box, before the buttons take clicks again.
constexpr auto kWaitAfterBox = 2000ms;

// The main buttons that are enabled, by id: none while the window cannot take their clicks.
std::vector<int> EnabledMainButtons(const DemoSession& demo) {
    std::vector<int> enabled;
    for (int button : kMainButtons)
        if (IsEnabled(ControlById(demo.MainWindow(), button))) enabled.push_back(button);
    return enabled;
}

}  // namespace

TEST_CASE("the main window answers all through a button's discovery that finds no frame, its box and its waits") {
    const DemoSession demo;
    const std::chrono::milliseconds silence = SilenceThroughFailedDiscovery(demo);
    MESSAGE("longest silence through Reset with the frame pulled out: " << silence.count() << " ms");
    CHECK(silence <= kLongestSilence);
}

TEST_CASE("the main window answers all through Escape while a feature call is stalled, until it closes") {
    const DemoSession demo(FrameSettings{{kDemoCallMs, kStalledCall}});
    const std::chrono::milliseconds silence = SilenceThroughStalledEscape(demo);
    MESSAGE("longest silence through Escape on a stalled frame: " << silence.count() << " ms");
    CHECK(silence <= kLongestSilence);
}

TEST_CASE("while a button's discovery or its waits run the buttons are disabled: one box, the same texts, nothing "
          "sent, and enabled again once the wait is over") {
    const DemoSession demo;
    const HWND probeBox = ControlById(demo.MainWindow(), kProbeValueBox);
    REQUIRE(WaitUntil([&] { return !ReadWindowText(probeBox).value_or(L"").empty(); }, kReactionTimeout));
    demo.SetPlugged(false);
    const size_t eventsBefore = demo.Record().size();

    // Before the box: the language switch among them.
    ClickButton(ControlById(demo.MainWindow(), kResetButton));
    CHECK(ReadUntilEqual([&] { return EnabledMainButtons(demo); }, std::vector<int>{}, kReactionTimeout) ==
          std::vector<int>{});
    const HWND box = WaitForMessageBox(demo.Program().Id(), kNotConnectedCaption, kBoxLatest);
    REQUIRE(box != nullptr);
    CHECK(ReadWindowText(demo.MainWindow()) == std::wstring(kEnglishCaption));
    PressMessageBoxButton(box, IDOK);
    const Stopwatch sinceBox;
    REQUIRE(WaitUntil([&] { return !IsWindow(box); }, kReactionTimeout));

    // In the wait after it, and no longer.
    CHECK(EnabledMainButtons(demo) == std::vector<int>{});
    CHECK(WaitUntil([&] { return EnabledMainButtons(demo).size() == std::size(kMainButtons); },
                    kClicksTakenAgainAfterBox + kReactionTimeout));
    CHECK(sinceBox.Elapsed() >= kWaitAfterBox);
    CHECK(ReadWindowText(demo.MainWindow()) == std::wstring(kEnglishCaption));
    CHECK(TopLevelWindowsOf(demo.Program().Id()) == std::vector<HWND>{demo.MainWindow()});
    CHECK(Count(demo.Record(), AnySend(), eventsBefore) == 0);
}
