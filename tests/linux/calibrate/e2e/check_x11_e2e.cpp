// quenrick-calibrate-demo --check on an Xvfb display of 1024 x 768 with SDL's X11 backend, touched through
// the X server's input: touches 5 px off give "Good", 40 px off "Calibrate again", a misclick is ignored,
// and the frame hears nothing. The figures are read from standard output, the screens from the pixels.
#include "calibrate_demo.h"
#include "check_targets.h"
#include "harness/doctest_printing.h"
#include "harness/png_file.h"
#include "harness/program_under_test.h"
#include "harness/wait.h"
#include "x_server.h"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kExitGood = 0;
constexpr int kExitCalibrateAgain = 1;
constexpr int kExitEndedEarly = 3;

// The check's five targets on this screen: the pixels that hold their centres.
constexpr int kCheckTargets = e2e::kCheckTargetCount;
struct Pixel {
    int x;
    int y;
};
constexpr Pixel kTargetPixels[kCheckTargets] = {{102, 77}, {922, 77}, {922, 691}, {102, 691}, {512, 384}};

bool WaitForCheckTarget(const e2e::XDisplay& display, int target) {
    return e2e::WaitUntil([&] { return e2e::ShowsCheckTarget(display.Capture(), target); }, e2e::kCalibrateShowTimeout);
}

// The touch marks' colours on the result screen: green within the "Good" limit, red beyond it.
bool IsGreen(e2e::Rgb pixel) { return pixel.green > 100 && pixel.red < 60 && pixel.blue < 60; }
bool IsRed(e2e::Rgb pixel) { return pixel.red > 150 && pixel.green < 60 && pixel.blue < 60; }

int CountPixels(const e2e::Bitmap& image, bool (*matches)(e2e::Rgb)) {
    int count = 0;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) count += matches(image.Pixel(x, y)) ? 1 : 0;
    }
    return count;
}

bool WaitForResult(const e2e::XDisplay& display) {
    return e2e::WaitUntil([&] { return e2e::ShowsCheckResult(display.Capture()); }, e2e::kCalibrateShowTimeout);
}

struct Touch {
    int target;  // the target on screen when it lands
    int dx;
    int dy;
};

struct CheckCase {
    const char* name;
    std::vector<std::string> arguments;
    std::map<std::string, std::optional<std::string>> environment;
    std::vector<Touch> touches;  // a touch at the same target twice: the first was a misclick
    int exitStatus;
    const char* screenshot;  // of the result, for people to look at
};

}  // namespace

TEST_CASE("the X server killed on the result screen: the verdict is out, and the exit code is the verdict's") {
    struct Case {
        const char* name;
        int dx;  // every touch this far right of its target
        int exitStatus;
    };
    const Case cases[] = {{"5 px off", 5, kExitGood}, {"40 px off", 40, kExitCalibrateAgain}};
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        std::optional<e2e::XServer> server =
            e2e::XServer::StartXvfb(e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight);
        std::optional<e2e::XDisplay> display(std::in_place, server->Display());
        e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), server->Display(), {{"--check", "--json"}, {}});
        for (int target = 1; target <= kCheckTargets; ++target) {
            REQUIRE(WaitForCheckTarget(*display, target));
            display->Click(kTargetPixels[target - 1].x + c.dx, kTargetPixels[target - 1].y);
        }
        REQUIRE(WaitForResult(*display));
        // The test's own connection goes first: its Xlib would end the test when the server went.
        display.reset();
        server.reset();

        const std::optional<int> exitStatus = demo.Process().WaitForExit(e2e::kCalibrateExitTimeout);
        CHECK_MESSAGE(exitStatus == c.exitStatus, "a display lost after the verdict ended the program with "
                                                      << (exitStatus ? std::to_string(*exitStatus) : "no exit")
                                                      << ", not with the verdict's code");
        CHECK(nlohmann::json::parse(demo.StandardOutput())["verdict"] ==
              (c.exitStatus == kExitGood ? "good" : "calibrate again"));
        CHECK(demo.StandardError().find("the connection to the display was lost") != std::string::npos);
    }
}

TEST_CASE("the check: five touches, the verdict and the figures on the screen and on standard output") {
    const std::vector<Touch> fivePxOff{{1, 5, 0}, {2, 5, 0}, {3, 5, 0}, {4, 5, 0}, {5, 5, 0}};
    const std::vector<Touch> fortyPxOff{{1, 40, 0}, {2, 0, 40}, {3, -40, 0}, {4, 0, -40}, {5, 40, 0}};
    // Half the screen's width from target 1: farther than a quarter of its height.
    const std::vector<Touch> misclickFirst{{1, 410, 307}, {1, 2, 1}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
    const CheckCase cases[] = {
        {"5 px off, JSON", {"--check", "--json"}, {}, fivePxOff, kExitGood, "linux-check-result.png"},
        {"40 px off, JSON",
         {"--check", "--json"},
         {},
         fortyPxOff,
         kExitCalibrateAgain,
         "linux-check-result-calibrate-again.png"},
        {"a misclick, then 2 px off", {"--check", "--json"}, {}, misclickFirst, kExitGood, nullptr},
        {"5 px off, as text", {"--check"}, {}, fivePxOff, kExitGood, nullptr},
        {"5 px off, as text in Chinese",
         {"--check"},
         {{"LANG", "zh_CN.UTF-8"}},
         fivePxOff,
         kExitGood,
         "linux-check-result-chinese.png"},
    };
    for (const CheckCase& c : cases) {
        CAPTURE(std::string(c.name));
        const e2e::XServer server = e2e::XServer::StartXvfb(e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight);
        const e2e::XDisplay display(server.Display());
        e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), server.Display(), {c.arguments, c.environment});
        REQUIRE(WaitForCheckTarget(display, 1));
        for (size_t i = 0; i < c.touches.size(); ++i) {
            const Touch& touch = c.touches[i];
            const Pixel at = kTargetPixels[touch.target - 1];
            display.Click(at.x + touch.dx, at.y + touch.dy);
            const bool again = i + 1 < c.touches.size() && c.touches[i + 1].target == touch.target;
            if (touch.target < kCheckTargets)
                REQUIRE(WaitForCheckTarget(display, again ? touch.target : touch.target + 1));
            if (touch.target == 2 && c.screenshot) e2e::SavePng(display.Capture(), "linux-check-pane.png");
        }
        REQUIRE(WaitForResult(display));
        const e2e::Bitmap result = display.Capture();
        if (c.screenshot) e2e::SavePng(result, c.screenshot);
        // Every touch in its verdict's colour: each case's touches are all within the limit, or all beyond.
        const bool good = c.exitStatus == kExitGood;
        CHECK((CountPixels(result, IsGreen) > 0) == good);
        CHECK((CountPixels(result, IsRed) > 0) == !good);
        CHECK(demo.Process().WaitForExit(0ms) == std::nullopt);  // the result stays until it is closed
        display.TypeKey("Return");
        CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == c.exitStatus);
        CHECK(e2e::WaitForEmptyScreen(display, e2e::kCalibrateShowTimeout));
        // Not one report, not even an opened handle: the check never looks for the frame.
        CHECK(demo.RecordText() == "");

        const std::string output = demo.StandardOutput();
        INFO("standard output:\n", output, "standard error:\n", demo.StandardError());
        if (c.arguments.size() > 1) {
            const nlohmann::json figures = nlohmann::json::parse(output);
            REQUIRE(figures["targets"].size() == kCheckTargets);
            const std::vector<Touch> taken(c.touches.end() - kCheckTargets, c.touches.end());
            for (int i = 0; i < kCheckTargets; ++i) {
                CAPTURE(i);
                CHECK(figures["targets"][i]["x"] == kTargetPixels[i].x);
                CHECK(figures["targets"][i]["dx"] == taken[i].dx);
                CHECK(figures["targets"][i]["dy"] == taken[i].dy);
            }
            CHECK(figures["screen"]["width_px"] == e2e::kCalibrateScreenWidth);
            CHECK(figures["verdict"] == (c.exitStatus == kExitGood ? "good" : "calibrate again"));
        } else {
            const bool chinese = c.environment.count("LANG") > 0;
            CHECK(output.find(chinese ? "结论: 良好\n" : "Verdict: Good\n") != std::string::npos);
            CHECK(output.find('\r') == std::string::npos);
        }
    }
}

TEST_CASE("the check on a screen that reports its size: millimetres beside the pixels") {
    // SDL takes the size from the X screen's millimetres when it does not use RandR.
    const e2e::XServer server =
        e2e::XServer::StartXvfb(e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight, {"-dpi", "96"});
    const e2e::XDisplay display(server.Display());
    e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), server.Display(),
                            {{"--check", "--json"}, {{"SDL_VIDEO_X11_XRANDR", "0"}}});
    REQUIRE(WaitForCheckTarget(display, 1));
    for (const Pixel& at : kTargetPixels) display.Click(at.x + 5, at.y);
    REQUIRE(WaitForResult(display));
    display.TypeKey("Escape");
    CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == kExitGood);
    const nlohmann::json figures = nlohmann::json::parse(demo.StandardOutput());
    CHECK(figures["screen"]["width_mm"] == 271);
    CHECK(figures["screen"]["height_mm"] == 203);
    // 5 px of 1024 across 271 mm.
    CHECK(figures["targets"][0]["distance_mm"].get<double>() == doctest::Approx(1.32).epsilon(0.01));
}

TEST_CASE("the check ended before its fifth target: nothing on standard output, the screen gone") {
    const e2e::XServer server = e2e::XServer::StartXvfb(e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight);
    const e2e::XDisplay display(server.Display());
    e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), server.Display(), {{"--check", "--json"}, {}});
    REQUIRE(WaitForCheckTarget(display, 1));
    display.Click(kTargetPixels[0].x, kTargetPixels[0].y);
    REQUIRE(WaitForCheckTarget(display, 2));
    display.TypeKey("Escape");
    CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == kExitEndedEarly);
    CHECK(e2e::WaitForEmptyScreen(display, e2e::kCalibrateShowTimeout));
    CHECK(demo.StandardOutput() == "");
    CHECK(demo.RecordText() == "");
}

TEST_CASE("the X server killed during the check: nothing on standard output, exit 3") {
    std::optional<e2e::XServer> server =
        e2e::XServer::StartXvfb(e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight);
    std::optional<e2e::XDisplay> display(std::in_place, server->Display());
    e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), server->Display(), {{"--check", "--json"}, {}});
    REQUIRE(WaitForCheckTarget(*display, 1));
    display->Click(kTargetPixels[0].x, kTargetPixels[0].y);
    REQUIRE(WaitForCheckTarget(*display, 2));
    // The test's own connection goes first: its Xlib would end the test when the server went.
    display.reset();
    server.reset();

    CHECK(demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) == kExitEndedEarly);
    CHECK(demo.StandardOutput() == "");
    CHECK(demo.RecordText() == "");
}
