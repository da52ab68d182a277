// Two programs on one frame, whose locks are one (FakeFrameLocks): the worker's exchange waits for the other
// program's, the exit command stops that wait, and then waits about a second at most for the frame.
#include "CalibrationExchange.h"
#include "Discovery.h"
#include "FakeFrameLocks.h"
#include "FrameWorker.h"
#include "LockRequiringFrame.h"
#include "RealThreads.h"
#include "Reports.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"

#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <future>
#include <memory>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The frame's vendor collection, opened as discovery opens it: with the path the system lists it under.
std::unique_ptr<HidInterface> Discover(const std::shared_ptr<SimulatedFrame>& frame) {
    SimulatedEnumerator interfaces;
    interfaces.AddFrame(frame, "frame");
    return FindFrameInterface(interfaces);
}

// The window tool's worker, and the other program played by the test's own thread with its own handle;
// the frame requires one of them to hold its lock for every report.
struct TwoPrograms {
    FakeFrameLocks locks;
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create();
    std::u16string path = SimulatedEnumerator::FrameInterfacePath(*frame);
    FastRealClock clock;
    FrameWorker tool{{clock, [this] { return Discover(frame); }, locks.Maker(), nullptr}};
    std::unique_ptr<HidInterface> otherHandle = Discover(frame);
    std::unique_ptr<FrameLock> otherLock = locks.Maker()(path);

    TwoPrograms() {
        RequireLockForEveryCall(*frame, locks);
        std::promise<bool> found;
        tool.Discover([&](bool f) { found.set_value(f); });
        REQUIRE(found.get_future().get());
    }
    bool ToolWaits() const {
        return WaitUntil([&] { return locks.Waiting(path) > 0; });
    }
};

}  // namespace

TEST_CASE("an exchange waits for another program's exchange on the frame, and runs once it is over") {
    TwoPrograms programs;
    REQUIRE(programs.otherLock->TryLock(0ms));
    programs.otherHandle->SetFeature(PointStartReport(1).data(), kShortReportLength);

    std::promise<ResetOutcome> reset;
    programs.tool.Reset([&](ResetOutcome outcome) { reset.set_value(outcome); });
    REQUIRE(programs.ToolWaits());
    programs.otherHandle->SetFeature(PointStatusReport(1).data(), kShortReportLength);
    programs.otherLock->Unlock();

    std::future<ResetOutcome> outcome = reset.get_future();
    REQUIRE(outcome.wait_for(kHangLimit) == std::future_status::ready);
    CHECK(outcome.get() == ResetOutcome::Acknowledged);
    const std::vector<WireEvent> traffic = programs.frame->Traffic();
    REQUIRE(traffic.size() == 4);
    CHECK(traffic[1].bytes == ToVector(PointStatusReport(1)));  // the other program's reports came first
    CHECK(traffic[2].bytes == ToVector(ResetReport));
}

TEST_CASE("a calibration holds the frame through its exit reports, which go before the window hears of the end") {
    TwoPrograms programs;
    programs.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); });
    std::promise<std::vector<WireEvent>> trafficAtEnd;
    std::atomic<bool> otherWaited{false};
    std::future<bool> other;

    programs.tool.Calibrate({}, [&](int nextTarget) {
        if (nextTarget == 2) {
            // The other program asks for the frame while the calibration holds it.
            other = std::async(std::launch::async, [&] { return programs.otherLock->TryLock(kHangLimit); });
            otherWaited = programs.ToolWaits();
        }
        if (nextTarget == kFirstPoint + kPointCount) trafficAtEnd.set_value(programs.frame->Traffic());
    });
    std::future<std::vector<WireEvent>> end = trafficAtEnd.get_future();
    REQUIRE(end.wait_for(kHangLimit) == std::future_status::ready);
    const std::vector<WireEvent> atEnd = end.get();

    CHECK(otherWaited);
    REQUIRE(atEnd.size() >= static_cast<size_t>(kExitSendCount));
    for (size_t i = atEnd.size() - kExitSendCount; i < atEnd.size(); ++i) CHECK(atEnd[i].bytes == ToVector(ExitReport));
    // The other program has the frame only once the calibration let it go.
    REQUIRE(other.get());
    programs.otherHandle->SetFeature(ResetReport.data(), ResetReport.size());
    const std::vector<WireEvent> traffic = programs.frame->Traffic();
    REQUIRE(traffic.size() == atEnd.size() + 1);
    CHECK(traffic.back().bytes == ToVector(ResetReport));
}

TEST_CASE("the exit command ends the wait for another program's exchange, waits a second for the frame, and "
          "seals without sending") {
    TwoPrograms programs;
    REQUIRE(programs.otherLock->TryLock(0ms));
    std::atomic<bool> answered{false};
    programs.tool.ReadInformation([&](std::optional<std::u16string>) { answered = true; });
    REQUIRE(programs.ToolWaits());

    std::promise<void> sealed;
    const auto escape = std::chrono::steady_clock::now();
    programs.tool.ExitAndSeal(FrameWorker::AfterCalibration::SendAgain, [&] { sealed.set_value(); });
    std::future<void> seal = sealed.get_future();
    REQUIRE(seal.wait_for(kHangLimit) == std::future_status::ready);
    const auto waited = std::chrono::steady_clock::now() - escape;

    CHECK_FALSE(answered);
    CHECK(programs.frame->Traffic().empty());
    // Not a bound on speed: the wait must not have ended before its time, nor lasted for ever.
    CHECK(waited >= FrameWorker::kExitLimit);
    programs.otherLock->Unlock();
}
