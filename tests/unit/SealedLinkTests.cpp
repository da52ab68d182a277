// The exit command that ends the program seals the link: after its third report nothing reaches the
// frame, whatever was under way. The interleavings are forced on the virtual clock: the exit command runs
// inside the pause of the exchange it cuts short, as Escape does on the user-interface thread while a
// worker sleeps.
#include "DeviceLink.h"
#include "LinkedExchanges.h"
#include "Reports.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"
#include "VirtualClock.h"

#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The frame heard the exit command (three reports) and nothing after it.
void CheckExitCommandLast(const SimulatedFrame& frame) {
    const std::vector<WireEvent> traffic = frame.Traffic();
    size_t exits = 0;
    size_t lastExit = 0;
    for (size_t i = 0; i < traffic.size(); ++i) {
        if (traffic[i].kind != WireEvent::Kind::Send || traffic[i].bytes != ToVector(ExitReport)) continue;
        ++exits;
        lastExit = i;
    }
    CAPTURE(TraceOf(frame));
    CHECK(exits == static_cast<size_t>(kExitSendCount));
    CHECK(lastExit + 1 == traffic.size());
}

// An opened interface that tells when a feature call has begun, before the call reaches the frame.
class CallWatch final : public HidInterface {
public:
    CallWatch(std::unique_ptr<HidInterface> device, std::atomic<int>& begun)
        : m_device(std::move(device)), m_begun(begun) {}
    std::optional<uint16_t> VendorId() override { return m_device->VendorId(); }
    std::optional<HidUsage> TopLevelUsage() override { return m_device->TopLevelUsage(); }
    SystemError SetFeature(const uint8_t* report, size_t length) override {
        ++m_begun;
        return m_device->SetFeature(report, length);
    }
    SystemError GetFeature(uint8_t* buffer, size_t length) override {
        ++m_begun;
        return m_device->GetFeature(buffer, length);
    }

private:
    std::unique_ptr<HidInterface> m_device;
    std::atomic<int>& m_begun;
};

}  // namespace

TEST_CASE("Escape while an aborted calibration waits out its pass: the pass's read and status report are dropped") {
    VirtualClock clock;
    VirtualClock escapeClock;  // the user-interface thread's
    auto frame = SimulatedFrame::Create(clock.TimeSource());
    frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::Never()); });
    DeviceLink link;
    link.Attach(frame->Open());
    std::atomic<bool> abort{false};
    std::atomic<bool> quit{false};

    // At 500 ms the acknowledgement phase sleeps between its status report at 400 and its test at 600.
    // Escape in the calibration window sets the abort flag; Escape in the main window follows at once.
    clock.At(500, [&] {
        abort = true;
        quit = true;
        SendExitCommandAndSeal(link, escapeClock);
    });
    RunCalibrationSequence(link, clock, abort, [](int) {});

    CHECK(link.IsSealed());
    CHECK_FALSE(link.HasDevice());
    CheckExitCommandLast(*frame);
    CHECK(frame->OpenHandleCount() == 0);  // released by the exit command, closed once the calibration let go
}

TEST_CASE("a discovery that finds the frame just before Escape and attaches just after: refused and closed") {
    VirtualClock clock;
    auto frame = SimulatedFrame::Create(clock.TimeSource());
    DeviceLink link;
    std::atomic<bool> shutdown{false};

    // The device-wait thread has passed its look at the quit flag with the frame open in its hand.
    std::unique_ptr<HidInterface> found = frame->Open();
    shutdown = true;
    SendExitCommandAndSeal(link, clock);  // no device attached yet: three reports to nowhere
    link.Attach(std::move(found));

    CHECK_FALSE(link.HasDevice());
    CHECK(frame->OpenHandleCount() == 0);
    // The connect probe that follows the attachment: its first report would go before its flag test.
    CHECK_FALSE(RunConnectProbe(link, clock, shutdown));
    CHECK(TraceOf(*frame) == "");
}

TEST_CASE("after Escape no interface of the link reaches the frame: the current one, a retired one still in use") {
    VirtualClock clock;
    auto retired = SimulatedFrame::Create(clock.TimeSource());
    auto current = SimulatedFrame::Create(clock.TimeSource());
    DeviceLink link;
    std::atomic<bool> stop{false};
    link.Attach(retired->Open());
    std::optional<DeviceSession> running = link.Acquire(stop);  // an exchange on the first handle
    REQUIRE(running);
    link.Attach(current->Open());  // a button's discovery opened the frame again
    std::shared_ptr<HidInterface> kept = link.CurrentDevice();

    SendExitCommandAndSeal(link, clock);
    running->Device().SetFeature(ResetReport.data(), ResetReport.size());
    Report8 buffer = FreshReceiveBuffer<kShortReportLength>();
    CHECK_FALSE(running->Device().GetFeature(buffer.data(), buffer.size()).Ok());
    kept->SetFeature(ResetReport.data(), ResetReport.size());
    CHECK_FALSE(kept->GetFeature(buffer.data(), buffer.size()).Ok());

    CHECK(TraceOf(*retired) == "");
    CheckExitCommandLast(*current);
    running.reset();
    kept.reset();
    CHECK(retired->OpenHandleCount() == 0);
    CHECK(current->OpenHandleCount() == 0);
}

TEST_CASE("a call stalled on the frame: Escape gives up its wait, sends nothing and seals; later calls never wait") {
    // Far longer than the exit command's wait, so that every check below falls inside the stalled call.
    constexpr auto kStalledCall = 3s;
    auto frame = SimulatedFrame::Create();
    frame->ChangeSettings([&](FrameSettings& s) {
        s.probeReply = std::nullopt;
        s.callDuration = kStalledCall;
    });
    DeviceLink link;
    std::atomic<int> callsBegun{0};
    link.Attach(std::make_unique<CallWatch>(frame->Open(), callsBegun));
    std::shared_ptr<HidInterface> kept = link.CurrentDevice();
    std::atomic<bool> shutdown{false};

    std::thread probe([&] {
        VirtualClock clock;
        CHECK_FALSE(RunConnectProbe(link, clock, shutdown));
    });
    while (callsBegun == 0) std::this_thread::yield();

    shutdown = true;
    VirtualClock escapeClock;
    SendExitCommandAndSeal(link, escapeClock);
    // Returned while the probe's first report is still on its way: the frame has recorded nothing yet.
    CHECK(frame->Traffic().empty());
    CHECK(link.IsSealed());
    // Another thread's call now is dropped without waiting for the stalled one.
    Report24 buffer = FreshReceiveBuffer<kLongReportLength>();
    CHECK_FALSE(kept->GetFeature(buffer.data(), buffer.size()).Ok());
    CHECK(frame->Traffic().empty());

    probe.join();
    // The stalled report, and nothing else: the probe saw its stop flag when the report had gone.
    const std::vector<WireEvent> traffic = frame->Traffic();
    REQUIRE(traffic.size() == 1);
    CHECK(traffic[0].kind == WireEvent::Kind::Send);
    CHECK(traffic[0].bytes == ToVector(ProbeReport));
}
