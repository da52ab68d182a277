// Quenrick-demo.exe's main window keeps answering while the frame is missing or stalled: its thread never
// sleeps and never waits for the frame. It is probed with WM_NULL every few tens of milliseconds from here
// through a button's discovery that finds nothing (the box and the waits around it) and through Escape while
// a feature call is stalled; a window thread that blocked would leave a probe unanswered for a second or
// more. And clicks while a button's discovery or its waits run are not acted on: the user asked once.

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

void ClickEveryMainButton(const DemoSession& demo) {
    for (int button : kMainButtons) ClickButton(ControlById(demo.MainWindow(), button));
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

TEST_CASE(
    "clicks while a button's discovery or its waits run are not acted on: one box, the same texts, nothing sent") {
    const DemoSession demo;
    const HWND probeBox = ControlById(demo.MainWindow(), kProbeValueBox);
    REQUIRE(WaitUntil([&] { return !ReadWindowText(probeBox).value_or(L"").empty(); }, kReactionTimeout));
    demo.SetPlugged(false);
    const size_t eventsBefore = demo.Record().size();

    // Before the box: the language switch among them.
    ClickButton(ControlById(demo.MainWindow(), kResetButton));
    ClickEveryMainButton(demo);
    const HWND box = WaitForMessageBox(demo.Program().Id(), kNotConnectedCaption, kBoxLatest);
    REQUIRE(box != nullptr);
    CHECK(ReadWindowText(demo.MainWindow()) == std::wstring(kEnglishCaption));
    PressMessageBoxButton(box, IDOK);
    REQUIRE(WaitUntil([&] { return !IsWindow(box); }, kReactionTimeout));

    // In the wait after it: a box asked for now would come within the wait.
    ClickEveryMainButton(demo);
    CHECK(WaitForMessageBox(demo.Program().Id(), kNotConnectedCaption, kClicksTakenAgainAfterBox) == nullptr);
    CHECK(ReadWindowText(demo.MainWindow()) == std::wstring(kEnglishCaption));
    CHECK(TopLevelWindowsOf(demo.Program().Id()) == std::vector<HWND>{demo.MainWindow()});
    CHECK(Count(demo.Record(), AnySend(), eventsBefore) == 0);
}
