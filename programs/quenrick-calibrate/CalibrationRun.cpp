#include "CalibrationRun.h"

#include "ScreenEvents.h"

#include <atomic>
#include <chrono>
#include <cstdlib>

namespace {

// How often the screen looks for the next target while it waits for events: the worker cannot wake SDL's
// wait (it makes no SDL call, which on X11 would write to a server that may be gone), so this is how late
// a target can follow the frame's acknowledgement.
constexpr std::chrono::milliseconds kNextTargetPoll{20};
static_assert(kNextTargetPoll <= StopSignals::kPollInterval);

// The worker of the calibration on screen, for a program that ends by exit() from inside a library, or by
// quick_exit() when its display is lost (DisplayLoss): the frame still gets its exit command.
std::atomic<FrameWorker*> g_calibrating{nullptr};

void SendExitCommandOnProgramEnd() {
    if (FrameWorker* worker = g_calibrating.load()) {
        worker->ExitAndSeal(FrameWorker::AfterCalibration::SkipWhenSent, {});
        worker->End();
    }
}

// Names the worker to the program-end handlers while the calibration is on screen.
class CalibratingWorker {
public:
    explicit CalibratingWorker(FrameWorker& worker) {
        static const bool registered =
            std::atexit(SendExitCommandOnProgramEnd) == 0 && std::at_quick_exit(SendExitCommandOnProgramEnd) == 0;
        (void)registered;
        g_calibrating = &worker;
    }
    ~CalibratingWorker() { g_calibrating = nullptr; }
    CalibratingWorker(const CalibratingWorker&) = delete;
    CalibratingWorker& operator=(const CalibratingWorker&) = delete;
};

}  // namespace

CalibrationEnd RunCalibration(FullScreenWindow& window, FrameWorker& worker, const CalibrationPicture& picture,
                              const StopSignals& signals) {
    Canvas canvas(window.Width(), window.Height());
    picture.Draw(canvas, kFirstTarget);
    window.Show(canvas);

    const CalibratingWorker named(worker);
    // Written by the worker, read here; End() below keeps the worker from writing it after it is gone.
    std::atomic<int> nextTarget{kFirstTarget};
    worker.Calibrate({}, [&nextTarget](int next) { nextTarget = next; });
    int shown = kFirstTarget;
    while (!signals.Requested()) {
        if (const int next = nextTarget.load(); next != shown) {
            shown = next;
            picture.Draw(canvas, shown);
            window.Show(canvas);
            if (shown > kLastTarget) {
                // The calibration has sent the exit command itself, after the fourth point.
                worker.End();
                return CalibrationEnd::Completed;
            }
        }
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(kNextTargetPoll.count()))) continue;
        if (AsksToEnd(event)) break;
        if (AsksToRepaint(event)) window.Refresh();
    }
    worker.ExitAndSeal(FrameWorker::AfterCalibration::SkipWhenSent, {});
    worker.End();
    return CalibrationEnd::EndedEarly;
}
