#include "CalibrationRun.h"

#include "CalibrateExitCodes.h"
#include "ExitReportWatch.h"
#include "FrameWorker.h"
#include "StopSignals.h"
#include "TargetGeometry.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

// How often the screen looks for the next target while it waits for the user: the worker cannot wake the
// screen's wait (it makes no SDL call, which on X11 would write to a server that may be gone), so this is
// how late a target can follow the frame's acknowledgement.
constexpr std::chrono::milliseconds kNextTargetPoll{20};
static_assert(kNextTargetPoll <= StopSignals::kPollInterval);

// The calibration while it runs: its worker, the target the frame asked for last, and whether an exit
// report reached the frame. The worker writes into it until it has ended, which it does before this goes.
class CalibrationOnScreen {
public:
    CalibrationOnScreen(std::unique_ptr<HidInterface> frame, Clock& clock, std::string exitCommandLostComplaint)
        : m_exitCommandLostComplaint(std::move(exitCommandLostComplaint)),
          m_worker(
              FrameWorker::Setup{clock, {}, {}, std::make_unique<ExitReportWatch>(std::move(frame), m_exitReached)}) {}
    ~CalibrationOnScreen() { Finish(); }
    CalibrationOnScreen(const CalibrationOnScreen&) = delete;
    CalibrationOnScreen& operator=(const CalibrationOnScreen&) = delete;

    void Start() {
        m_worker.Calibrate({}, [this](int next) { m_nextTarget = next; });
    }
    int NextTarget() const { return m_nextTarget.load(); }

    // Sends the exit command unless the completed calibration did, ends the worker, and tells how the
    // calibration ended: only once the worker has ended is that known for sure, as the fourth point may
    // be taken while the user asks to end. Says so, once, when the frame did not take the exit command.
    // From any thread, as often as asked.
    CalibrationEnd Finish() {
        m_worker.ExitAndSeal(FrameWorker::AfterCalibration::SkipWhenSent, {});
        m_worker.End();
        if (!m_exitReached.load()) {
            std::call_once(m_exitCommandLostTold, [this] {
                std::fputs(m_exitCommandLostComplaint.c_str(), stderr);
                std::fflush(stderr);
            });
            return CalibrationEnd::ExitCommandLost;
        }
        return m_nextTarget.load() > kLastTarget ? CalibrationEnd::Completed : CalibrationEnd::EndedEarly;
    }

private:
    const std::string m_exitCommandLostComplaint;
    std::once_flag m_exitCommandLostTold;
    std::atomic<int> m_nextTarget{kFirstTarget};
    std::atomic<bool> m_exitReached{false};
    FrameWorker m_worker;  // last: ends before what it writes into goes
};

// The calibration on screen, for the program-end handlers.
std::atomic<CalibrationOnScreen*> g_onScreen{nullptr};

// exit() and quick_exit() run this before the program ends: the frame gets its exit command, and the
// program ends with the calibration's own code. _Exit, as the rest of the way out has nothing left to do
// that the calibration needs, and may reach a lost display again.
void EndWithCalibration() {
    if (CalibrationOnScreen* onScreen = g_onScreen.load()) std::_Exit(ExitCodeOf(onScreen->Finish()));
}

// Names the calibration to the program-end handlers while it exists.
class NamedToProgramEnd {
public:
    explicit NamedToProgramEnd(CalibrationOnScreen& calibration) {
        static const bool registered =
            std::atexit(EndWithCalibration) == 0 && std::at_quick_exit(EndWithCalibration) == 0;
        (void)registered;
        g_onScreen = &calibration;
    }
    ~NamedToProgramEnd() { g_onScreen = nullptr; }
    NamedToProgramEnd(const NamedToProgramEnd&) = delete;
    NamedToProgramEnd& operator=(const NamedToProgramEnd&) = delete;
};

}  // namespace

int ExitCodeOf(CalibrationEnd end) {
    switch (end) {
    case CalibrationEnd::Completed: return kExitDone;
    case CalibrationEnd::EndedEarly: return kExitEndedEarly;
    case CalibrationEnd::ExitCommandLost: return kExitExitCommandLost;
    }
    return kExitEndedEarly;
}

CalibrationEnd RunCalibration(CalibrationScreen& screen, std::unique_ptr<HidInterface> frame, Clock& clock,
                              std::string exitCommandLostComplaint) {
    screen.ShowTarget(kFirstTarget);
    CalibrationOnScreen calibration(std::move(frame), clock, std::move(exitCommandLostComplaint));
    const NamedToProgramEnd named(calibration);
    calibration.Start();
    int shown = kFirstTarget;
    for (;;) {
        if (const int next = calibration.NextTarget(); next != shown) {
            shown = next;
            screen.ShowTarget(shown);
            // Past the last target the calibration has sent the exit command itself.
            if (shown > kLastTarget) break;
        }
        if (screen.WaitAsksToEnd(kNextTargetPoll)) break;
    }
    return calibration.Finish();
}
