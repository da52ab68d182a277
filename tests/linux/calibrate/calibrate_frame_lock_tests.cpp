// quenrick-calibrate-demo's program without its entry, on the demo's simulated frame and SDL's offscreen
// video: the frame's lock stays taken from before the first report until after the exit command, as the
// frame sees it at every report the calibration's exchange sends or reads.
#include "CalibrateExitCodes.h"
#include "CalibrateProgram.h"
#include "DemoFrame.h"
#include "LockRequiringFrame.h"
#include "Reports.h"

#include <chrono>
#include <cstdlib>
#include <doctest/doctest.h>
#include <future>

TEST_CASE("a whole calibration holds the frame's lock for every report, the exit command included") {
    // Every point taken at once, on a screen that needs no display server.
    REQUIRE(::setenv("SDL_VIDEODRIVER", "offscreen", 1) == 0);
    SimulatedFrame& frame = DemoFrame();
    frame.ChangeSettings([](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); });
    FakeFrameLocks locks;
    RequireLockForEveryCall(frame, locks);

    CHECK(RunCalibrateProgram({}, locks.Maker()) == kExitDone);

    const std::vector<WireEvent> traffic = frame.Traffic();
    REQUIRE_FALSE(traffic.empty());
    CHECK(traffic.back().bytes == std::vector<uint8_t>(ExitReport.begin(), ExitReport.end()));
    // Let go as the program ends: another program takes it at once.
    const std::unique_ptr<FrameLock> lock = locks.Maker()(SimulatedEnumerator::FrameInterfacePath(frame));
    CHECK(std::async(std::launch::async, [&] { return lock->TryLock(std::chrono::milliseconds::zero()); }).get());
}
