// quenrick-calibrate-demo's program without its entry, on the demo's simulated frame, when another program
// keeps the frame: it says so and ends before anything is shown or sent.
#include "CalibrateExitCodes.h"
#include "CalibrateProgram.h"
#include "DemoFrame.h"
#include "FakeFrameLocks.h"
#include "StandardErrorOf.h"

#include <SDL.h>
#include <doctest/doctest.h>

TEST_CASE("another program keeps the frame: the calibration waits 5 s for it, says so and exits 75, showing nothing") {
    std::u16string lockedPath;
    std::chrono::milliseconds asked{};
    const FrameLockMaker heldElsewhere = [&](const std::u16string& path) {
        lockedPath = path;
        return std::make_unique<FrameHeldElsewhere>(asked);
    };
    int exitCode = -1;
    const std::string errors = StandardErrorOf([&] { exitCode = RunCalibrateProgram({}, heldElsewhere); });
    CHECK(exitCode == kExitFrameBusy);
    CHECK(errors == "quenrick-calibrate: the frame is busy with another program\n");
    CHECK(asked == std::chrono::seconds(5));
    CHECK_FALSE(lockedPath.empty());
    CHECK(SDL_WasInit(SDL_INIT_VIDEO) == 0);
    CHECK(DemoFrame().Traffic().empty());
}
