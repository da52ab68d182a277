// The device link: which device an exchange uses, when a retired device is closed, and the
// serialisation of exchanges that overlap in time (real threads, short real waits).
#include "DeviceLink.h"
#include "Discovery.h"
#include "LinkedExchanges.h"
#include "Reports.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"
#include "VirtualClock.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <doctest/doctest.h>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace

TEST_CASE("no device attached: a session behaves like a dead device") {
    DeviceLink link;
    VirtualClock clock;
    std::atomic<bool> stop{false};
    CHECK_FALSE(link.HasDevice());
    CHECK_FALSE(link.CurrentDevice());

    std::optional<DeviceSession> session = link.Acquire(stop);
    REQUIRE(session);
    CHECK_FALSE(session->HasDevice());
    Report8 buffer{0x10, 1, 2, 3, 4, 5, 6, 7};
    const SystemError sent = session->Device().SetFeature(ResetReport.data(), ResetReport.size());
    const SystemError read = session->Device().GetFeature(buffer.data(), buffer.size());
    CHECK_FALSE(read.Ok());
    CHECK(buffer == Report8{0x10, 1, 2, 3, 4, 5, 6, 7});
    CHECK_FALSE(session->Device().VendorId());
    // In the platform's own code, as a listing or a trace shows it.
#ifdef _WIN32
    constexpr uint32_t kInvalidHandle = 6;
    CHECK(sent.Code() == kInvalidHandle);
    CHECK(read.Code() == kInvalidHandle);
#else
    CHECK(sent.Code() == static_cast<uint32_t>(ENODEV));
    CHECK(read.Code() == static_cast<uint32_t>(ENODEV));
#endif
    session.reset();

    CHECK(RunCalibrationReset(link, clock, stop) == ResetOutcome::Failed);
    CHECK(clock.NowMs() == 1400);
    SendExitCommandAndSeal(link, clock);  // Escape before any device was found: three sends to nowhere, 30 ms
    CHECK(clock.NowMs() == 1430);
}

TEST_CASE("exchanges use the device of the latest Attach") {
    VirtualClock clock;
    auto first = SimulatedFrame::Create(clock.TimeSource());
    auto second = SimulatedFrame::Create(clock.TimeSource());
    first->ChangeSettings([&](FrameSettings& s) { s.probeReply = ProbeReplyWithValue(1); });
    second->ChangeSettings([&](FrameSettings& s) { s.probeReply = ProbeReplyWithValue(2); });
    DeviceLink link;
    std::atomic<bool> stop{false};

    link.Attach(first->Open());
    CHECK(RunConnectProbe(link, clock, stop) == std::optional<uint8_t>(1));
    link.Attach(second->Open());
    CHECK(first->OpenHandleCount() == 0);  // retired and unused: closed at once
    CHECK(RunConnectProbe(link, clock, stop) == std::optional<uint8_t>(2));
    link.Release();
    CHECK(second->OpenHandleCount() == 0);
    CHECK_FALSE(RunConnectProbe(link, clock, stop));
}

TEST_CASE("a retired device is closed only after the last exchange using it ends") {
    auto first = SimulatedFrame::Create();
    auto second = SimulatedFrame::Create();
    DeviceLink link;
    std::atomic<bool> stop{false};
    link.Attach(first->Open());

    std::optional<DeviceSession> running = link.Acquire(stop);
    REQUIRE(running);
    link.Attach(second->Open());  // does not wait for the running exchange
    CHECK(first->OpenHandleCount() == 1);
    std::shared_ptr<HidInterface> kept = link.CurrentDevice();

    // The running exchange still talks to the first device.
    running->Device().SetFeature(ExitReport.data(), ExitReport.size());
    CHECK(first->Traffic().size() == 1);
    CHECK(second->Traffic().empty());

    running.reset();
    CHECK(first->OpenHandleCount() == 0);

    std::optional<DeviceSession> next = link.Acquire(stop);
    REQUIRE(next);
    next->Device().SetFeature(ExitReport.data(), ExitReport.size());
    CHECK(second->Traffic().size() == 1);

    link.Release();  // still used by `next` and by `kept`
    CHECK(second->OpenHandleCount() == 1);
    next.reset();
    CHECK(second->OpenHandleCount() == 1);
    kept.reset();
    CHECK(second->OpenHandleCount() == 0);
}

TEST_CASE("a retired device stays open under an exchange running on another thread") {
    auto first = SimulatedFrame::Create();
    auto second = SimulatedFrame::Create();
    first->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::Never()); });
    DeviceLink link;
    link.Attach(first->Open());
    FastRealClock clock;
    std::atomic<bool> abort{false};

    std::thread calibration([&] { RunCalibrationSequence(link, clock, abort, [](int) {}); });
    REQUIRE(WaitUntil([&] { return first->Traffic().size() >= 3; }));
    link.Attach(second->Open());
    std::this_thread::sleep_for(20ms);
    CHECK(first->OpenHandleCount() == 1);
    abort = true;
    calibration.join();
    CHECK(first->OpenHandleCount() == 0);
    CHECK(second->OpenHandleCount() == 1);
    CHECK(second->Traffic().empty());
}

TEST_CASE(
    "an exchange that waited runs on the interface attached during its wait; the retired one is closed untouched") {
    auto retired = SimulatedFrame::Create();
    auto latest = SimulatedFrame::Create();
    DeviceLink link;
    link.Attach(retired->Open());
    std::atomic<bool> stop{false};
    std::optional<DeviceSession> holder = link.Acquire(stop);
    REQUIRE(holder);

    VirtualClock clock;
    std::atomic<bool> started{false};
    std::future<std::optional<uint8_t>> probe = std::async(std::launch::async, [&] {
        started = true;
        return RunConnectProbe(link, clock, stop);
    });
    REQUIRE(WaitUntil([&] { return started.load(); }));
    // Nothing outside the link shows that the probe has begun to wait; a few wait slices make it all but
    // certain. Should the probe come late, the test still passes, it only proves less.
    std::this_thread::sleep_for(3 * DeviceLink::kWaitSlice);
    retired->Unplug();  // the frame went away; discovery found it again as a new interface
    link.Attach(latest->Open());
    holder.reset();
    CHECK(retired->OpenHandleCount() == 0);  // its last user let go

    CHECK(probe.get() == std::optional<uint8_t>(kDefaultProbeValue));
    CHECK(TraceOf(*retired) == "");
    CHECK(CountOf(*latest, WireEvent::Kind::Send) == 1);
}

TEST_CASE("a waiting exchange ends when its stop flag is set") {
    auto frame = SimulatedFrame::Create();
    DeviceLink link;
    link.Attach(frame->Open());
    VirtualClock clock;
    std::atomic<bool> holderStop{false};
    std::atomic<bool> waiterStop{false};
    std::atomic<bool> done{false};

    std::optional<DeviceSession> holder = link.Acquire(holderStop);
    REQUIRE(holder);
    std::future<ResetOutcome> waiter = std::async(std::launch::async, [&] {
        const ResetOutcome outcome = RunCalibrationReset(link, clock, waiterStop);
        done = true;
        return outcome;
    });
    std::this_thread::sleep_for(3 * DeviceLink::kWaitSlice);
    CHECK_FALSE(done.load());  // still waiting for the device
    waiterStop = true;
    CHECK(waiter.get() == ResetOutcome::Stopped);
    CHECK(frame->Traffic().empty());  // it never had the device
}

TEST_CASE("a free link is taken even with the stop flag set: the exchange keeps its own flag tests") {
    auto frame = SimulatedFrame::Create();
    DeviceLink link;
    link.Attach(frame->Open());
    VirtualClock clock;
    std::atomic<bool> stop{true};
    CHECK(RunCalibrationReset(link, clock, stop) == ResetOutcome::Stopped);
    CHECK(CountOf(*frame, WireEvent::Kind::Send) == 1);  // one reset report, 200 ms, no read
    CHECK(CountOf(*frame, WireEvent::Kind::Read) == 0);
    CHECK(clock.NowMs() == 200);
}

TEST_CASE("the exit command does not take the exchange gate: a session held on its own thread does not stop it") {
    auto frame = SimulatedFrame::Create();
    DeviceLink link;
    link.Attach(frame->Open());
    std::atomic<bool> stop{false};
    std::optional<DeviceSession> running = link.Acquire(stop);
    REQUIRE(running);

    VirtualClock clock;
    SendExitCommandAndSeal(link, clock);  // would deadlock here if it took the gate
    CHECK(CountOf(*frame, WireEvent::Kind::Send) == 3);
}

TEST_CASE("two exchanges overlapping in time are serialised and never take each other's replies") {
    auto frame = SimulatedFrame::Create();
    // the reset keeps the device for seven tries
    frame->ChangeSettings([&](FrameSettings& s) { s.reset = ResetBehaviour::Never; });
    DeviceLink link;
    link.Attach(frame->Open());
    FastRealClock clock;
    std::atomic<bool> stop{false};

    std::promise<void> resetStarted;
    std::atomic<bool> signalled{false};
    frame->SetObserver([&](const WireEvent& e) {
        if (e.kind == WireEvent::Kind::Send && e.bytes[1] == kCmdReset && !signalled.exchange(true))
            resetStarted.set_value();
    });

    std::future<ResetOutcome> reset =
        std::async(std::launch::async, [&] { return RunCalibrationReset(link, clock, stop); });
    resetStarted.get_future().wait();
    std::future<std::optional<std::u16string>> query =
        std::async(std::launch::async, [&] { return RunDeviceInfoQuery(link, clock, stop); });
    std::future<std::optional<uint8_t>> probe =
        std::async(std::launch::async, [&] { return RunConnectProbe(link, clock, stop); });

    CHECK(reset.get() == ResetOutcome::Failed);
    const std::optional<std::u16string> text = query.get();
    REQUIRE(text);
    CHECK(*text == InformationString(DefaultInfoReply()));
    CHECK(probe.get() == std::optional<uint8_t>(kDefaultProbeValue));
    frame->SetObserver(nullptr);

    // Each exchange's sends and reads form one unbroken run: the owner (command of the latest send)
    // changes exactly twice, and the first run is the reset's 7 sends and 6 reads.
    std::vector<uint8_t> owners;
    uint8_t owner = 0;
    for (const WireEvent& e : frame->Traffic()) {
        if (e.kind == WireEvent::Kind::Send) owner = e.bytes[1];
        if (owners.empty() || owners.back() != owner) owners.push_back(owner);
    }
    REQUIRE(owners.size() == 3);
    CHECK(owners[0] == kCmdReset);
    CHECK(((owners[1] == kCmdInfo && owners[2] == kCmdProbe) || (owners[1] == kCmdProbe && owners[2] == kCmdInfo)));
    const std::vector<WireEvent> traffic = frame->Traffic();
    CHECK(traffic[12].bytes == ToVector(ResetReport));  // the seventh send ends the first run
    CHECK(traffic[13].bytes[1] != kCmdReset);
}

TEST_CASE("unplugged and plugged in again: the old handle gets no valid reply; a new discovery mends it") {
    VirtualClock clock;
    auto frame = SimulatedFrame::Create(clock.TimeSource());
    DeviceLink link;
    std::atomic<bool> stop{false};
    {
        SimulatedEnumerator enumerator;
        enumerator.AddFrame(frame, "A");
        link.Attach(FindFrameInterface(enumerator));
    }
    CHECK(RunCalibrationReset(link, clock, stop) == ResetOutcome::Acknowledged);

    frame->Unplug();
    {
        SimulatedEnumerator enumerator;
        enumerator.AddFrame(frame, "A");
        CHECK_FALSE(FindFrameInterface(enumerator));  // the buttons' presence check fails
    }
    frame->Plug();
    frame->ClearEvents();
    CHECK(RunCalibrationReset(link, clock, stop) == ResetOutcome::Failed);  // still the old handle
    for (const WireEvent& e : frame->Traffic()) CHECK_FALSE(e.ok);

    {
        SimulatedEnumerator enumerator;
        enumerator.AddFrame(frame, "A");
        link.Attach(FindFrameInterface(enumerator));  // the old handle is closed now
    }
    CHECK(frame->OpenHandleCount() == 1);
    CHECK(RunCalibrationReset(link, clock, stop) == ResetOutcome::Acknowledged);
}
