// Two programs on one frame, played by two device links whose locks are one (FakeFrameLocks): an exchange
// waits for the other program's as for its own program's, its stop flag ends the wait, and the exit
// command that ends a program waits about a second at most.
#include "DeviceLink.h"
#include "Discovery.h"
#include "FakeFrameLocks.h"
#include "LinkedExchanges.h"
#include "LockRequiringFrame.h"
#include "Reports.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"
#include "VirtualClock.h"

#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <future>
#include <memory>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The frame's vendor collection, opened as discovery opens it: with the path the system lists it under.
std::unique_ptr<HidInterface> Discover(const std::shared_ptr<SimulatedFrame>& frame) {
    SimulatedEnumerator interfaces;
    interfaces.AddFrame(frame, "frame");
    return FindFrameInterface(interfaces);
}

// The window tool and a second program, each with its own link and handle on the one frame, which one of
// them must hold the lock of for every report.
struct TwoPrograms {
    FakeFrameLocks locks;
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create();
    DeviceLink tool{locks.Maker()};
    DeviceLink other{locks.Maker()};
    std::u16string path;

    TwoPrograms() {
        RequireLockForEveryCall(*frame, locks);
        tool.Attach(Discover(frame));
        other.Attach(Discover(frame));
        path = tool.CurrentDevice()->Path();
    }

    bool WaitForWaiter() const {
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (locks.Waiting(path) == 0) {
            if (std::chrono::steady_clock::now() > limit) return false;
            std::this_thread::yield();
        }
        return true;
    }
};

}  // namespace

TEST_CASE("an exchange waits for another program's exchange on the frame, and runs once it is over") {
    TwoPrograms programs;
    REQUIRE_FALSE(programs.path.empty());
    std::atomic<bool> stop{false};
    std::optional<DeviceSession> calibration = programs.tool.Acquire(stop);
    REQUIRE(calibration);
    calibration->Device().SetFeature(PointStartReport(1).data(), kShortReportLength);

    std::future<ResetOutcome> reset = std::async(std::launch::async, [&] {
        VirtualClock clock;
        return RunCalibrationReset(programs.other, clock, stop);
    });
    REQUIRE(programs.WaitForWaiter());
    calibration->Device().SetFeature(PointStatusReport(1).data(), kShortReportLength);
    calibration.reset();

    CHECK(reset.get() == ResetOutcome::Acknowledged);
    const std::vector<WireEvent> traffic = programs.frame->Traffic();
    REQUIRE(traffic.size() == 4);
    CHECK(traffic[1].bytes == ToVector(PointStatusReport(1)));  // the calibration's reports came first
    CHECK(traffic[2].bytes == ToVector(ResetReport));
}

TEST_CASE("a calibration holds the frame through its exit reports, which go before the window hears of the end") {
    TwoPrograms programs;
    programs.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); });
    VirtualClock clock;
    std::atomic<bool> abort{false};
    std::future<ResetOutcome> reset;
    std::vector<WireEvent> trafficAtEnd;

    RunCalibrationSequence(programs.tool, clock, abort, [&](int nextTarget) {
        if (nextTarget == 2) {
            // The other program asks for the frame while the calibration holds it.
            reset = std::async(std::launch::async, [&] {
                VirtualClock otherClock;
                std::atomic<bool> stop{false};
                return RunCalibrationReset(programs.other, otherClock, stop);
            });
            REQUIRE(programs.WaitForWaiter());
        }
        if (nextTarget == kFirstPoint + kPointCount) trafficAtEnd = programs.frame->Traffic();
    });

    REQUIRE(trafficAtEnd.size() >= static_cast<size_t>(kExitSendCount));
    for (size_t i = trafficAtEnd.size() - kExitSendCount; i < trafficAtEnd.size(); ++i)
        CHECK(trafficAtEnd[i].bytes == ToVector(ExitReport));
    CHECK(reset.get() == ResetOutcome::Acknowledged);
    const std::vector<WireEvent> traffic = programs.frame->Traffic();
    REQUIRE(traffic.size() > trafficAtEnd.size());
    CHECK(traffic[trafficAtEnd.size()].bytes == ToVector(ResetReport));  // the other program's first report
}

TEST_CASE("the stop flag ends the wait for another program's exchange; nothing is sent") {
    TwoPrograms programs;
    std::atomic<bool> otherStop{false};
    std::atomic<bool> stop{false};
    std::optional<DeviceSession> held = programs.other.Acquire(otherStop);
    REQUIRE(held);

    std::future<std::optional<std::u16string>> query = std::async(std::launch::async, [&] {
        VirtualClock clock;
        return RunDeviceInfoQuery(programs.tool, clock, stop);
    });
    REQUIRE(programs.WaitForWaiter());
    stop = true;
    CHECK_FALSE(query.get());
    CHECK(programs.frame->Traffic().empty());

    // The gate was left with the wait: the program's next exchange takes the frame once it is free.
    held.reset();
    std::atomic<bool> later{false};
    VirtualClock clock;
    CHECK(RunConnectProbe(programs.tool, clock, later) == std::optional<uint8_t>(kDefaultProbeValue));
}

TEST_CASE("the exit command waits about a second for another program's exchange, then seals without sending") {
    TwoPrograms programs;
    // The other program's exchange, on a thread of its own: a thread may take a lock it holds again.
    std::promise<void> taken;
    std::promise<void> letGo;
    std::future<void> other = std::async(std::launch::async, [&] {
        std::atomic<bool> stop{false};
        std::optional<DeviceSession> held = programs.other.Acquire(stop);
        taken.set_value();
        letGo.get_future().wait();
    });
    taken.get_future().wait();

    VirtualClock clock;
    const auto start = std::chrono::steady_clock::now();
    SendExitCommandAndSeal(programs.tool, clock);
    const auto waited = std::chrono::steady_clock::now() - start;

    CHECK(programs.tool.IsSealed());
    CHECK(programs.frame->Traffic().empty());
    // Not a bound on speed: the wait must not have ended before its time, nor lasted for ever.
    CHECK(waited >= DeviceLink::kFinalWait);
    CHECK_FALSE(programs.other.IsSealed());
    letGo.set_value();
    other.get();
}
