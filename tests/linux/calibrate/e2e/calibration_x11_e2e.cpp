// quenrick-calibrate-demo on an Xvfb display of 1024 x 768 with SDL's X11 backend, read from the screen's
// pixels: the whole calibration, and every way out of it before its end. What reached the simulated
// frame is read from the demo's record. Screenshots land in <build>/screenshots.
#include "calibrate_demo.h"
#include "exit_command_check.h"
#include "harness/doctest_printing.h"
#include "harness/png_file.h"
#include "harness/program_under_test.h"
#include "harness/wait.h"
#include "x_server.h"

#include <doctest/doctest.h>
#include <optional>
#include <signal.h>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto kRecordPoll = 5ms;
constexpr int kExitCompleted = 0;
constexpr int kExitEndedEarly = 3;

// The frame's point reports: start Cn, status Dn.
bool IsPointReport(const WireEvent& event) {
    return event.kind == WireEvent::Kind::Send && event.bytes.size() > 1 &&
           ((event.bytes[1] & 0xF0) == 0xC0 || (event.bytes[1] & 0xF0) == 0xD0);
}

// The exit command once, and nothing after its last report.
void CheckEndsWithExitCommand(const e2e::WireRecord& record) {
    e2e::CheckOneExitCommand(record);
    const std::optional<size_t> firstExit = e2e::FindFirst(record, e2e::SendOf(e2e::ExitReport()));
    REQUIRE(firstExit.has_value());
    CHECK(e2e::Count(record, e2e::AnySend(), *firstExit) == 3);
    CHECK(e2e::Count(record, e2e::AnyRead(), *firstExit) == 0);
}

struct Screen {
    e2e::XServer server = e2e::XServer::StartXvfb(e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight);
    e2e::XDisplay display{server.Display()};
};

}  // namespace

TEST_CASE("a whole calibration: targets 1 to 4 in order at 10 % and 90 %, then the exit command and no window") {
    const Screen screen;
    e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), screen.server.Display(),
                            {{}, {{e2e::kDemoAck, e2e::kAcksByItself}}});
    for (int target = e2e::kFirstTarget; target <= e2e::kLastTarget; ++target) {
        CAPTURE(target);
        const std::optional<e2e::Bitmap> shown =
            e2e::WaitForTarget(screen.display, e2e::WholeScreen(screen.display), target, e2e::kCalibrateShowTimeout);
        REQUIRE(shown.has_value());
        CHECK(e2e::InstructionFirstLine(*shown).has_value());
        e2e::SavePng(*shown, "linux-calibration-target-" + std::to_string(target) + ".png");
        // The frame is told to capture this point and no later one while its target is on screen.
        const e2e::WireRecord record = demo.Record();
        CHECK(e2e::FindFirst(record, e2e::SendOf(e2e::PointStartReport(target))).has_value());
        if (target < e2e::kLastTarget)
            CHECK_FALSE(e2e::FindFirst(record, e2e::AcknowledgementOf(target + 1)).has_value());
    }
    CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == kExitCompleted);
    CHECK(e2e::WaitForEmptyScreen(screen.display, e2e::kCalibrateShowTimeout));

    const e2e::WireRecord record = demo.Record();
    const std::optional<size_t> lastAck = e2e::FindFirst(record, e2e::AcknowledgementOf(e2e::kLastTarget));
    const std::optional<size_t> firstExit = e2e::FindFirst(record, e2e::SendOf(e2e::ExitReport()));
    REQUIRE(lastAck.has_value());
    REQUIRE(firstExit.has_value());
    CHECK(*lastAck < *firstExit);
    CheckEndsWithExitCommand(record);
    CHECK(demo.StandardError() == "");
}

TEST_CASE("every way out before the end: the screen goes, the exit command is the last the frame hears") {
    struct WayOut {
        const char* name;
        int atTarget;
        std::function<void(const Screen&, e2e::CalibrateDemo&)> take;
        int exitStatus;
    };
    const auto key = [](const char* name) {
        return [name](const Screen& screen, e2e::CalibrateDemo&) { screen.display.TypeKey(name); };
    };
    const auto signal = [](int number) {
        return [number](const Screen&, e2e::CalibrateDemo& demo) { demo.Process().Signal(number); };
    };
    const WayOut waysOut[] = {
        {"Escape at target 1", 1, key("Escape"), kExitEndedEarly},
        {"Escape at target 2", 2, key("Escape"), kExitEndedEarly},
        {"Escape at target 3", 3, key("Escape"), kExitEndedEarly},
        {"Escape at target 4", 4, key("Escape"), kExitEndedEarly},
        {"Enter at target 2", 2, key("Return"), kExitEndedEarly},
        {"SIGTERM at target 3", 3, signal(SIGTERM), kExitEndedEarly},
        {"SIGINT at target 1", 1, signal(SIGINT), kExitEndedEarly},
        {"SIGHUP at target 2", 2, signal(SIGHUP), kExitEndedEarly},
        // To the program its X server went away.
        {"the X connection closed at target 2", 2,
         [](const Screen& screen, e2e::CalibrateDemo&) {
             screen.display.KillClientAt(e2e::kCalibrateScreenWidth / 2, e2e::kCalibrateScreenHeight / 2);
         },
         kExitEndedEarly},
    };
    for (const WayOut& way : waysOut) {
        CAPTURE(std::string(way.name));
        const Screen screen;
        // The left button held on the screen stands for a finger on the frame.
        e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), screen.server.Display());
        const e2e::ScreenArea whole = e2e::WholeScreen(screen.display);
        REQUIRE(e2e::WaitForTarget(screen.display, whole, e2e::kFirstTarget, e2e::kCalibrateShowTimeout).has_value());
        // Touches reach the window too, and change nothing on it.
        screen.display.Click(e2e::kCalibrateScreenWidth / 2, e2e::kCalibrateScreenHeight / 2);
        for (int target = e2e::kFirstTarget; target < way.atTarget; ++target) {
            // Held until the frame has the point, and let go before it can take the next one (400 ms on).
            screen.display.MovePointer(e2e::kCalibrateScreenWidth / 2, e2e::kCalibrateScreenHeight / 2);
            screen.display.PressButton();
            const bool captured = e2e::WaitUntil(
                [&] { return e2e::FindFirst(demo.Record(), e2e::AcknowledgementOf(target)).has_value(); },
                e2e::kCalibrateShowTimeout, kRecordPoll);
            screen.display.ReleaseButton();
            REQUIRE(captured);
            REQUIRE(e2e::WaitForTarget(screen.display, whole, target + 1, e2e::kCalibrateShowTimeout).has_value());
        }
        way.take(screen, demo);
        CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == way.exitStatus);
        CHECK(e2e::WaitForEmptyScreen(screen.display, e2e::kCalibrateShowTimeout));

        const e2e::WireRecord record = demo.Record();
        INFO("the frame's record:\n", demo.RecordText(), "standard error:\n", demo.StandardError());
        CheckEndsWithExitCommand(record);
        // The point on screen was never acknowledged, and none after it was asked for.
        CHECK_FALSE(e2e::FindFirst(record, e2e::AcknowledgementOf(way.atTarget)).has_value());
        if (way.atTarget < e2e::kLastTarget)
            CHECK_FALSE(e2e::FindFirst(record, e2e::SendOf(e2e::PointStartReport(way.atTarget + 1))).has_value());
        const std::optional<size_t> firstExit = e2e::FindFirst(record, e2e::SendOf(e2e::ExitReport()));
        REQUIRE(firstExit.has_value());
        CHECK(e2e::Count(record, IsPointReport, *firstExit) == 0);
    }
}

TEST_CASE("the X server killed mid-calibration: the exit command is the last the frame hears, and exit 3") {
    // The frame captures its points by itself, so the exchange hands a next target over while the display
    // goes, and after.
    std::optional<e2e::XServer> server =
        e2e::XServer::StartXvfb(e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight);
    std::optional<e2e::XDisplay> display(std::in_place, server->Display());
    e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), server->Display(), {{}, {{e2e::kDemoAck, e2e::kAcksByItself}}});
    REQUIRE(e2e::WaitForTarget(*display, e2e::WholeScreen(*display), e2e::kFirstTarget + 1, e2e::kCalibrateShowTimeout)
                .has_value());
    // The test's own connection goes first: its Xlib would end the test when the server went.
    display.reset();
    server.reset();

    CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == kExitEndedEarly);
    INFO("the frame's record:\n", demo.RecordText(), "standard error:\n", demo.StandardError());
    CheckEndsWithExitCommand(demo.Record());
    CHECK_FALSE(e2e::FindFirst(demo.Record(), e2e::AcknowledgementOf(e2e::kLastTarget)).has_value());
}
