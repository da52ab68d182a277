// quenrick-calibrate-demo's program without its entry, on the demo's simulated frame, when another program
// keeps the frame: it says so and ends before anything is shown or sent.
#include "CalibrateExitCodes.h"
#include "CalibrateProgram.h"
#include "DemoFrame.h"
#include "FakeFrameLocks.h"

#include <SDL.h>
#include <cstdio>
#include <doctest/doctest.h>
#include <unistd.h>

namespace {

// What the program writes on standard error while `run` runs.
template <typename Run>
std::string StandardErrorOf(Run run) {
    std::FILE* captured = std::tmpfile();
    REQUIRE(captured != nullptr);
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(captured), STDERR_FILENO);
    run();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::rewind(captured);
    std::string text;
    for (int c = std::fgetc(captured); c != EOF; c = std::fgetc(captured)) text += static_cast<char>(c);
    std::fclose(captured);
    return text;
}

}  // namespace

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
