// The walkthrough of `make run-linux` without a desktop: quenrick-calibrate-demo on an Xvfb display of
// its own, a whole calibration (the demo's frame captures each point by itself) and a check touched
// through the X server, a screenshot of each stage saved in the current folder. Prints each file's name.
// Usage: linux_walkthrough <quenrick-calibrate-demo>

#include "calibrate_demo.h"
#include "check_targets.h"
#include "harness/png_file.h"
#include "harness/wait.h"
#include "x_server.h"

#include <cmath>
#include <cstdio>
#include <exception>

namespace {

// Each of the check's targets is touched this far right of its centre.
constexpr int kTouchOffset = 3;

void Save(const e2e::Bitmap& screen, const std::string& name) {
    e2e::SavePng(screen, name);
    std::printf("%s\n", name.c_str());
    std::fflush(stdout);
}

void Calibration(const e2e::XServer& server, const e2e::XDisplay& display, const std::string& program) {
    e2e::CalibrateDemo demo(program, server.Display(), {{}, {{e2e::kDemoAck, e2e::kAcksByItself}}});
    for (int target = e2e::kFirstTarget; target <= e2e::kLastTarget; ++target) {
        const std::optional<e2e::Bitmap> shown =
            e2e::WaitForTarget(display, e2e::WholeScreen(display), target, e2e::kCalibrateShowTimeout);
        if (!shown) throw std::runtime_error("target " + std::to_string(target) + " did not show");
        Save(*shown, "linux-walkthrough-target-" + std::to_string(target) + ".png");
    }
    demo.Process().WaitForExit(e2e::kCalibrateShowTimeout);
}

void Check(const e2e::XServer& server, const e2e::XDisplay& display, const std::string& program) {
    e2e::CalibrateDemo demo(program, server.Display(), {{"--check"}, {}});
    for (int target = 1; target <= e2e::kCheckTargetCount; ++target) {
        std::optional<e2e::Bitmap> screen;
        const bool shown = e2e::WaitUntil(
            [&] {
                screen = display.Capture();
                return e2e::ShowsCheckTarget(*screen, target);
            },
            e2e::kCalibrateShowTimeout);
        if (!shown) throw std::runtime_error("the check's target " + std::to_string(target) + " did not show");
        if (target == e2e::kCheckTargetCount) Save(*screen, "linux-walkthrough-check-pane.png");
        const e2e::ScreenPointF centre =
            e2e::CheckTargetCentreWithin(target, e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight);
        display.Click(static_cast<int>(std::lround(centre.x)) + kTouchOffset, static_cast<int>(std::lround(centre.y)));
    }
    std::optional<e2e::Bitmap> result;
    const bool shown = e2e::WaitUntil(
        [&] {
            result = display.Capture();
            return e2e::ShowsCheckResult(*result);
        },
        e2e::kCalibrateShowTimeout);
    if (!shown) throw std::runtime_error("the check's result did not show");
    Save(*result, "linux-walkthrough-check-result.png");
    display.TypeKey("Return");
    demo.Process().WaitForExit(e2e::kCalibrateShowTimeout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: linux_walkthrough <quenrick-calibrate-demo>\n");
        return 64;
    }
    try {
        const e2e::XServer server = e2e::XServer::StartXvfb(e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight);
        const e2e::XDisplay display(server.Display());
        Calibration(server, display, argv[1]);
        Check(server, display, argv[1]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "linux_walkthrough: %s\n", error.what());
        return 1;
    }
}
