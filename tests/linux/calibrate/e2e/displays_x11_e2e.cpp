// quenrick-calibrate-demo on two monitors: an X server with the dummy video driver and two outputs, an
// 800 x 600 primary one and a 1024 x 768 one right of it, as a desktop's monitors are (Xvfb's screens are
// not: SDL lists only the first). The displays listed, and the calibration and the check on the one asked
// for.
#include "calibrate_demo.h"
#include "check_targets.h"
#include "harness/doctest_printing.h"
#include "harness/png_file.h"
#include "harness/program_under_test.h"
#include "harness/wait.h"
#include "scratch_folder.h"
#include "x_server.h"

#include <cmath>
#include <doctest/doctest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr int kExitDone = 0;
constexpr int kExitNoDisplay = 4;

// Both areas are in the coordinates of the one X screen that spans the two outputs: the second
// begins at x = 800, where the primary ends, and must match the bounds that --list-displays is
// expected to print.
const e2e::ScreenArea kPrimary{0, 0, 800, 600};
const e2e::ScreenArea kSecond{800, 0, 1024, 768};

// The order of the members matters. The server writes its log into the folder and the connection
// needs the server's display, so each is built after what it uses. Destruction runs backwards: the
// connection closes before the server stops, and the server stops before its folder goes.
struct TwoMonitors {
    e2e::ScratchFolder folder;
    e2e::XServer server = e2e::XServer::StartXorg(QUENRICK_TWO_OUTPUTS_CONFIG, folder.Path() / "Xorg.log");
    e2e::XDisplay display{server.Display()};
};

// Compares raw pixel values and stops at the first that is not 0, so a single lit pixel anywhere
// in the area is enough for false.
bool AreaIsBlack(const e2e::XDisplay& display, const e2e::ScreenArea& area) {
    const e2e::Bitmap captured = display.Capture(area.left, area.top, area.width, area.height);
    for (const std::uint32_t pixel : captured.Pixels()) {
        if (pixel != 0) return false;
    }
    return true;
}

}  // namespace

TEST_CASE("--list-displays: each output with its number, name and bounds, the primary first") {
    const TwoMonitors monitors;
    e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), monitors.server.Display(), {{"--list-displays"}, {}});
    CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == kExitDone);
    CHECK(demo.StandardOutput() == "0: DUMMY0, 800 x 600 at (0, 0) (primary)\n"
                                   "1: DUMMY1, 1024 x 768 at (800, 0)\n");
}

TEST_CASE("the calibration covers the display asked for, the primary by default, and no other") {
    struct Case {
        std::vector<std::string> arguments;
        e2e::ScreenArea covered;
        e2e::ScreenArea untouched;
        const char* screenshot;
    };
    const Case cases[] = {
        {{}, kPrimary, kSecond, nullptr},
        {{"--display", "1"}, kSecond, kPrimary, "linux-second-display-target-1.png"},
    };
    for (const Case& c : cases) {
        // The cases have no names; the count, 0 or 2 arguments, tells them apart in a failure
        // message.
        CAPTURE(c.arguments.size());
        const TwoMonitors monitors;
        e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), monitors.server.Display(),
                                {c.arguments, {{e2e::kDemoAck, e2e::kAcksByItself}}});
        // No touch is sent here: the simulated frame acknowledges each point by itself, so the
        // loop only watches the targets appear in order.
        for (int target = e2e::kFirstTarget; target <= e2e::kLastTarget; ++target) {
            CAPTURE(target);
            const std::optional<e2e::Bitmap> shown =
                e2e::WaitForTarget(monitors.display, c.covered, target, e2e::kCalibrateShowTimeout);
            REQUIRE(shown.has_value());
            CHECK(e2e::InstructionFirstLine(*shown).has_value());
            // Looked at for every target, so a window that strays onto the other monitor midway is
            // noticed too.
            CHECK(AreaIsBlack(monitors.display, c.untouched));
            if (target == e2e::kFirstTarget && c.screenshot) e2e::SavePng(*shown, c.screenshot);
        }
        CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == kExitDone);
        CHECK(demo.StandardError() == "");
        CHECK(e2e::Count(demo.Record(), e2e::SendOf(e2e::ExitReport())) == 3);
    }
}

TEST_CASE("a display that is not there: said plainly, nothing shown, the frame left alone") {
    const TwoMonitors monitors;
    // The displays are numbered 0 and 1, so 2 is the first number out of range.
    e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), monitors.server.Display(), {{"--display", "2"}, {}});
    CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == kExitNoDisplay);
    CHECK(demo.StandardError() == "quenrick-calibrate: there is no display 2; --list-displays shows them\n");
    // Counts only what was sent, after the program has ended and can add nothing more to the
    // record.
    CHECK(e2e::Count(demo.Record(), e2e::AnySend()) == 0);
}

TEST_CASE("the check on the second display: its targets there, the touches measured in its own pixels") {
    const TwoMonitors monitors;
    // The pointer rests on the primary display: the first touch moves it into the check's window.
    monitors.display.MovePointer(kPrimary.width / 2, kPrimary.height / 2);
    e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), monitors.server.Display(),
                            {{"--check", "--json", "--display", "1"}, {}});
    // Captures the second monitor alone, so positions in the bitmap count from that monitor's
    // corner, as the target helpers expect from a width and height.
    const auto capture = [&] {
        return monitors.display.Capture(kSecond.left, kSecond.top, kSecond.width, kSecond.height);
    };
    for (int target = 1; target <= e2e::kCheckTargetCount; ++target) {
        CAPTURE(target);
        REQUIRE(e2e::WaitUntil([&] { return e2e::ShowsCheckTarget(capture(), target); }, e2e::kCalibrateShowTimeout));
        const e2e::ScreenPointF centre = e2e::CheckTargetCentreWithin(target, kSecond.width, kSecond.height);
        // The centre is relative to the second display, while clicks are in X screen coordinates,
        // hence the added offset. A centre that rounds to (102, 77) is clicked at (905, 77): 800 +
        // 102, and 3 px off on purpose.
        monitors.display.Click(kSecond.left + static_cast<int>(std::lround(centre.x)) + 3,
                               kSecond.top + static_cast<int>(std::lround(centre.y)));
    }
    REQUIRE(e2e::WaitUntil([&] { return e2e::ShowsCheckResult(capture()); }, e2e::kCalibrateShowTimeout));
    // Checked while the result is still up, before Return closes it.
    CHECK(AreaIsBlack(monitors.display, kPrimary));
    monitors.display.TypeKey("Return");
    CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == kExitDone);
    const nlohmann::json figures = nlohmann::json::parse(demo.StandardOutput());
    CHECK(figures["screen"]["width_px"] == kSecond.width);
    // Measured from the X screen's corner instead of the display's own, dx would come out as 803.
    for (const nlohmann::json& target : figures["targets"]) CHECK(target["dx"] == 3);
}
