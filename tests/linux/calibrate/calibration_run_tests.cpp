// The calibration's run on the simulated frame, with a screen of the test's own: how it ends when the user
// asks to end at each moment, when the frame stalls, and when the screen fails under it. Real threads;
// every wait is bounded (RealThreads.h).
#include "CalibrateExitCodes.h"
#include "CalibrationRun.h"
#include "Discovery.h"
#include "FrameWorker.h"
#include "RealThreads.h"
#include "Reports.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFrame.h"
#include "StandardErrorOf.h"
#include "TargetGeometry.h"
#include "TestSupport.h"

#include <algorithm>
#include <chrono>
#include <doctest/doctest.h>
#include <functional>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr const char* kExitCommandLostComplaint = "test: the frame did not take the exit command\n";

std::unique_ptr<HidInterface> FrameInterfaceOf(const std::shared_ptr<SimulatedFrame>& frame) {
    SimulatedEnumerator interfaces;
    interfaces.AddFrame(frame, "frame");
    return FindFrameInterface(interfaces);
}

size_t ExitReportsReceived(const SimulatedFrame& frame) {
    const std::vector<WireEvent> traffic = frame.Traffic();
    const std::vector<uint8_t> exit(ExitReport.begin(), ExitReport.end());
    return static_cast<size_t>(std::count_if(traffic.begin(), traffic.end(), [&](const WireEvent& event) {
        return event.kind == WireEvent::Kind::Send && event.ok && event.bytes == exit;
    }));
}

// Shows nothing; the user asks to end once `asksToEnd` says so, looked at throughout each wait.
class ScriptedScreen final : public CalibrationScreen {
public:
    explicit ScriptedScreen(std::function<bool()> asksToEnd, int failsAtTarget = 0)
        : m_asksToEnd(std::move(asksToEnd)), m_failsAtTarget(failsAtTarget) {}

    void ShowTarget(int target) override {
        if (target == m_failsAtTarget)
            throw std::runtime_error("the screen failed at target " + std::to_string(target));
    }
    bool WaitAsksToEnd(std::chrono::milliseconds wait) override {
        const auto until = std::chrono::steady_clock::now() + wait;
        do {
            if (m_asksToEnd()) return true;
            std::this_thread::yield();
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }

private:
    const std::function<bool()> m_asksToEnd;
    const int m_failsAtTarget;
};

}  // namespace

TEST_CASE(
    "the calibration's end: completed whenever the frame took the fourth point, and a frame left calibrating said") {
    struct Case {
        const char* name;
        std::chrono::milliseconds callDuration;  // of every call to the frame
        // When the user asks to end, from what the frame has received so far.
        std::function<bool(const SimulatedFrame&)> asksToEnd;
        int exitCode;
        size_t exitReports;  // the frame received, successfully
    };
    const Case cases[] = {
        {"not at all", 0ms, [](const SimulatedFrame&) { return false; }, kExitDone, kExitSendCount},
        {"at the first target", 0ms, [](const SimulatedFrame&) { return true; }, kExitEndedEarly, kExitSendCount},
        {"just as the fifth target is posted, the calibration's exit command going out", 0ms,
         [](const SimulatedFrame& frame) { return ExitReportsReceived(frame) > 0; }, kExitDone, kExitSendCount},
        {"at the first target, while a call stalls past the exit limit", FrameWorker::kExitLimit + 500ms,
         [](const SimulatedFrame&) { return true; }, kExitExitCommandLost, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        const std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create();
        frame->ChangeSettings([&](FrameSettings& s) {
            s.SetAck(AckBehaviour::AtOnce());
            s.callDuration = c.callDuration;
        });
        ScriptedScreen screen([&] { return c.asksToEnd(*frame); });
        FastRealClock clock;
        CalibrationEnd end{};
        const std::string said = StandardErrorOf(
            [&] { end = RunCalibration(screen, FrameInterfaceOf(frame), clock, kExitCommandLostComplaint); });
        CHECK(ExitCodeOf(end) == c.exitCode);
        CHECK(said == std::string(end == CalibrationEnd::ExitCommandLost ? kExitCommandLostComplaint : ""));
        CHECK(ExitReportsReceived(*frame) == c.exitReports);
    }
}

TEST_CASE("a screen that fails in the middle of the calibration: the worker ended and the exit command sent first") {
    const std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create();
    // The first point taken at once, the second never: the exchange still runs as the screen fails.
    frame->ChangeSettings([](FrameSettings& s) {
        s.SetAck(AckBehaviour::Never());
        s.ack[kFirstPoint] = AckBehaviour::AtOnce();
    });
    ScriptedScreen screen([] { return false; }, kFirstTarget + 1);
    FastRealClock clock;
    CHECK_THROWS_AS(RunCalibration(screen, FrameInterfaceOf(frame), clock, kExitCommandLostComplaint),
                    std::runtime_error);
    CHECK_MESSAGE(ExitReportsReceived(*frame) == kExitSendCount,
                  "the exception left with the calibration still running: no exit command");
    const size_t heard = frame->Traffic().size();
    std::this_thread::sleep_for(100ms);
    CHECK_MESSAGE(frame->Traffic().size() == heard, "the frame heard more after the calibration's run had left");
}
