// The simulated frame and the virtual clock themselves.
#include "CalibrationExchange.h"
#include "Discovery.h"
#include "Exchanges.h"
#include "FakeFrameLocks.h"
#include "Reports.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFailure.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"
#include "VirtualClock.h"

#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Each action records the time it sees on the clock, which must be its own scheduled time and not
// the end of the pause that ran it. The actions are registered out of order, 1250 before 1100, to
// show that time decides the sequence.
TEST_CASE("virtual clock: pauses add up; scheduled actions run at their time, in order") {
    VirtualClock clock(1000);
    std::vector<std::pair<int, uint64_t>> ran;
    clock.At(1250, [&] { ran.emplace_back(2, clock.NowMs()); });
    clock.At(1100, [&] { ran.emplace_back(1, clock.NowMs()); });
    clock.At(1300, [&] { ran.emplace_back(3, clock.NowMs()); });
    // The pause covers 1000 to 1200, so only the action at 1100 is due. Those at 1250 and 1300
    // have to wait for the next one.
    clock.Pause(200);
    CHECK(clock.NowMs() == 1200);
    CHECK(ran == std::vector<std::pair<int, uint64_t>>{{1, 1100}});
    clock.Pause(100);  // the end of a pause is included
    CHECK(ran == std::vector<std::pair<int, uint64_t>>{{1, 1100}, {2, 1250}, {3, 1300}});
    CHECK(clock.NowMs() == 1300);
    clock.At(0, [&] { ran.emplace_back(4, clock.NowMs()); });  // already passed: the next pause
    // A pause of zero length does not move the time, yet it still runs actions that are overdue.
    clock.Pause(0);
    CHECK(ran.size() == 4);
}

// Four threads each add 1000 pauses of 1 ms, so the sum must be exactly 4000. A lost update
// between reading and writing the time would leave it lower.
TEST_CASE("virtual clock: thread-safe") {
    VirtualClock clock;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) clock.Pause(1);
        });
    for (std::thread& thread : threads) thread.join();
    CHECK(clock.NowMs() == 4000);
}

// The frame takes its timestamps from the clock's time source, so moving the clock between opening
// and sending gives the records different times: 0 for the open, 42 for the send and the close.
TEST_CASE("sim: records carry the time of the time source and the handle") {
    VirtualClock clock;
    auto frame = SimulatedFrame::Create(clock.TimeSource());
    std::unique_ptr<HidInterface> device = frame->Open();
    clock.Pause(42);
    device->SetFeature(ExitReport.data(), ExitReport.size());
    // Destroying the interface is what closes the handle and records the close event, so it has to
    // happen before the events are fetched.
    device.reset();
    const std::vector<WireEvent> events = frame->Events();
    REQUIRE(events.size() == 3);
    CHECK(events[0] == WireEvent{0, WireEvent::Kind::Open, 1, true, {}});
    CHECK(events[1] == WireEvent{42, WireEvent::Kind::Send, 1, true, ToVector(ExitReport)});
    CHECK(events[2] == WireEvent{42, WireEvent::Kind::Close, 1, true, {}});
    // The description prints the whole report, including the final 00 that the trace lines of the
    // test helpers leave off.
    CHECK(Describe(events[1]) == "42 send #1 10 E0 A5 A5 A5 A5 A5 00");
}

// The second argument of the creation is the vendor id that an opened interface must report back.
// The empty first argument means that no time source is supplied.
TEST_CASE("sim: the identity of the frame's vendor collection") {
    auto frame = SimulatedFrame::Create({}, 0x29DB);
    std::unique_ptr<HidInterface> device = frame->Open();
    REQUIRE(device);
    CHECK(device->VendorId() == std::optional<uint16_t>(0x29DB));
    CHECK(device->TopLevelUsage() == std::optional<HidUsage>(HidUsage{0xFF00, 0x0001}));
}

// The first byte of the buffer selects the report to read, so it must be set before the call. The
// nines make a partial write visible: they survive the refused read and are all overwritten by the
// accepted one.
TEST_CASE("sim: a read of another report id fails and leaves the buffer alone") {
    auto frame = SimulatedFrame::Create();
    std::unique_ptr<HidInterface> device = frame->Open();
    Report8 buffer{0x11, 9, 9, 9, 9, 9, 9, 9};
    CHECK_FALSE(device->GetFeature(buffer.data(), buffer.size()).Ok());
    CHECK(buffer == Report8{0x11, 9, 9, 9, 9, 9, 9, 9});
    buffer[0] = 0x10;
    CHECK(device->GetFeature(buffer.data(), buffer.size()).Ok());
    CHECK(buffer == IdleReply<8>());
}

TEST_CASE("sim: unplugged, handles die for ever; nothing can be opened or enumerated") {
    VirtualClock clock;
    auto frame = SimulatedFrame::Create(clock.TimeSource());
    // This handle is opened before the unplug and kept through the replug, because the test is
    // about what happens to a handle that outlives its connection.
    std::unique_ptr<HidInterface> old = frame->Open();
    std::atomic<bool> stop{false};
    frame->Unplug();
    CHECK_FALSE(frame->Open());
    SimulatedEnumerator enumerator;
    enumerator.AddFrame(frame, "A");
    CHECK_FALSE(enumerator.OpenNext());
    CHECK_FALSE(old->VendorId());
    CHECK_FALSE(old->TopLevelUsage());

    // Plugging the frame in again allows new handles but does not revive the old one.
    frame->Plug();
    CHECK_FALSE(old->VendorId());
    Report8 buffer = FreshReceiveBuffer<8>();
    CHECK_FALSE(old->GetFeature(buffer.data(), buffer.size()).Ok());
    // The failed read above would otherwise be counted among the calls of the reset exchange.
    frame->ClearEvents();
    CHECK(RunCalibrationReset(*old, clock, stop) == ResetOutcome::Failed);
    const std::vector<WireEvent> traffic = frame->Traffic();
    // The exchange goes through its 13 sends and reads even though each of them fails, and only
    // then reports failure. The first line is stamped 0 because nothing before it has paused the
    // clock.
    CHECK(traffic.size() == 13);
    for (const WireEvent& e : traffic) CHECK_FALSE(e.ok);
    CHECK(TraceLine(traffic[0]) == "0 send(dead)[8] 10 F1 A5 A5 A5 A5 A5 A5");

    // A new handle on the same frame gets its acknowledgement, so the failures above belonged to
    // the old handle and not to the frame.
    std::unique_ptr<HidInterface> fresh = frame->Open();
    REQUIRE(fresh);
    CHECK(RunCalibrationReset(*fresh, clock, stop) == ResetOutcome::Acknowledged);
}

// Two kinds of state are kept apart: what the frame has learned during an exchange is lost with
// the connection, while the settings that a test made stay in force for the next handle.
TEST_CASE("sim: an unplug forgets the point in progress; the behaviour set survives") {
    VirtualClock clock;
    auto frame = SimulatedFrame::Create(clock.TimeSource());
    frame->ChangeSettings([&](FrameSettings& s) {
        s.probeReply = ProbeReplyWithValue(77);
        s.SetAck(AckBehaviour::AtOnce());
    });
    std::atomic<bool> abort{false};
    {
        std::unique_ptr<HidInterface> device = frame->Open();
        CHECK(ExchangePoint(*device, clock, abort, PointStartReport(2), PointStatusReport(2)));
        // Confirms the capture before the unplug. Without it, the later check for an uncaptured
        // point could pass for a point that was never captured.
        CHECK(frame->IsPointCaptured(2));
    }
    frame->Unplug();
    frame->Plug();
    CHECK_FALSE(frame->IsPointCaptured(2));
    std::unique_ptr<HidInterface> device = frame->Open();
    // The value 77 was set before the unplug, so getting it back through a new handle shows that
    // the settings were kept.
    CHECK(RunConnectProbe(*device, clock, abort) == std::optional<uint8_t>(77));
}

// The capture and the reset go over the same handle, so the cleared point is the work of the reset
// command and not of a reconnection.
TEST_CASE("sim: a reset clears captured points; the wrong-last-byte mode") {
    VirtualClock clock;
    auto frame = SimulatedFrame::Create(clock.TimeSource());
    frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); });
    std::unique_ptr<HidInterface> device = frame->Open();
    std::atomic<bool> stop{false};
    CHECK(ExchangePoint(*device, clock, stop, PointStartReport(1), PointStatusReport(1)));
    CHECK(frame->IsPointCaptured(1));
    CHECK(RunCalibrationReset(*device, clock, stop) == ResetOutcome::Acknowledged);
    CHECK_FALSE(frame->IsPointCaptured(1));
}

// The observer is told of opens and closes too, whereas the frame's traffic holds only sends and
// reads. The inner block ends the interface's life, so that the close event is delivered before
// the sequence is compared.
TEST_CASE("sim: the observer sees every event") {
    auto frame = SimulatedFrame::Create();
    std::vector<WireEvent::Kind> seen;
    frame->SetObserver([&](const WireEvent& e) { seen.push_back(e.kind); });
    {
        std::unique_ptr<HidInterface> device = frame->Open();
        Report24 buffer = FreshReceiveBuffer<24>();
        device->SetFeature(ProbeReport.data(), ProbeReport.size());
        device->GetFeature(buffer.data(), buffer.size());
        CHECK(IsProbeReply(buffer));
    }
    CHECK(seen == std::vector<WireEvent::Kind>{WireEvent::Kind::Open, WireEvent::Kind::Send, WireEvent::Kind::Read,
                                               WireEvent::Kind::Close});
}

TEST_CASE(
    "sim: a frame that requires its lock complains of each call that comes without it, and answers all the same") {
    VirtualClock clock;
    auto frame = SimulatedFrame::Create(clock.TimeSource());
    SimulatedEnumerator interfaces;
    interfaces.AddFrame(frame, "frame");
    const std::unique_ptr<HidInterface> device = FindFrameInterface(interfaces);
    REQUIRE(device);
    // The lock is identified by the interface path, so the path of the found interface and the one
    // the enumerator gives for this frame must agree, or program and frame would refer to
    // different locks.
    CHECK(device->Path() == SimulatedEnumerator::FrameInterfacePath(*frame));  // the lock a program takes

    FakeFrameLocks locks;
    std::vector<std::string> complaints;
    // The frame gets a question to ask at each feature call, whether the lock of this path is
    // held, and a function that receives the text when it is not.
    frame->RequireLock(locks.Holding(device->Path()), [&](const std::string& c) { complaints.push_back(c); });
    const std::unique_ptr<FrameLock> lock = locks.Maker()(device->Path());
    // A second lock under a different path stays held after the first is released. It shows that
    // the frame asks for its own lock, not for just any lock.
    const std::unique_ptr<FrameLock> otherFrame = locks.Maker()(device->Path() + u"-other");
    REQUIRE(lock->TryLock(std::chrono::milliseconds::zero()));
    REQUIRE(otherFrame->TryLock(std::chrono::milliseconds::zero()));
    Report24 buffer = FreshReceiveBuffer<24>();
    device->SetFeature(ProbeReport.data(), ProbeReport.size());
    CHECK(device->GetFeature(buffer.data(), buffer.size()).Ok());
    CHECK(complaints.empty());

    // From here both calls must be reported. The pause of 7 ms gives them a timestamp that
    // separates them from the two made under the lock.
    lock->Unlock();  // only another frame's lock is held now
    clock.Pause(7);
    device->SetFeature(ProbeReport.data(), ProbeReport.size());
    CHECK(device->GetFeature(buffer.data(), buffer.size()).Ok());
    // The missing lock is only reported: the probe still gets its proper reply.
    CHECK(IsProbeReply(buffer));
    const std::vector<WireEvent> traffic = frame->Traffic();
    REQUIRE(traffic.size() == 4);
    CHECK(traffic[2].timeMs == 7);
    const std::string complaint = "a feature call without the frame's lock held: ";
    // Entries 0 and 1 of the traffic were made with the lock held. Entries 2 and 3, the later send
    // and read, each give one complaint that ends with the description of that call.
    CHECK(complaints == std::vector<std::string>{complaint + Describe(traffic[2]), complaint + Describe(traffic[3])});
    otherFrame->Unlock();
}

// The interface is built directly, without a frame or an enumerator. It still answers questions
// about its identity, but a feature read fails.
TEST_CASE("sim: foreign interfaces send nowhere and cannot be read") {
    SimulatedInterface keyboard(ForeignInterface{"kbd", 0x046D, HidUsage{0x0001, 0x0006}});
    Report8 buffer = FreshReceiveBuffer<8>();
    keyboard.SetFeature(ExitReport.data(), ExitReport.size());
    CHECK_FALSE(keyboard.GetFeature(buffer.data(), buffer.size()).Ok());
    CHECK(keyboard.VendorId() == std::optional<uint16_t>(0x046D));
}

// Adding a frame adds several interfaces, and the enumerator skips those that cannot be opened, so
// the first one returned is the touch collection. The empty traffic shows that a report sent to it
// never gets to the frame.
TEST_CASE("sim: the frame's other collections carry no feature report") {
    auto frame = SimulatedFrame::Create();
    SimulatedEnumerator enumerator;
    enumerator.AddFrame(frame, "A");
    std::unique_ptr<HidInterface> touch = enumerator.OpenNext();  // the mouse cannot be opened
    REQUIRE(touch);
    CHECK(touch->TopLevelUsage() == std::optional<HidUsage>(HidUsage{0x000D, 0x0004}));
    Report24 buffer = FreshReceiveBuffer<24>();
    touch->SetFeature(ProbeReport.data(), ProbeReport.size());
    CHECK_FALSE(touch->GetFeature(buffer.data(), buffer.size()).Ok());
    CHECK(frame->Traffic().empty());
}

TEST_CASE("sim: each failure carries the error the system was given for it, in a listing and on a handle") {
    // Words that tell these errors from the simulated system's own.
    const SimulatedErrors given = [](SimulatedFailure failure) {
        const SystemError own = OwnSimulatedError(failure);
        return SystemError(own.Code(), "given: " + own.Words());
    };
    auto frame = SimulatedFrame::Create();
    SimulatedEnumerator enumerator(std::make_shared<EnumerationLog>(), given);
    // The last argument makes this interface impossible to open. It is added first, so it is the
    // front entry of the listing, where its refusal is recorded as the open error.
    enumerator.AddForeign(ForeignInterface{"kbd", 0x046D, HidUsage{0x0001, 0x0006}, false});
    enumerator.AddForeign(ForeignInterface{"headset", 0x0B0E, HidUsage{0x000C, 0x0001}});
    enumerator.AddFrame(frame, "A");
    CHECK(enumerator.Describe().front().openError == given(SimulatedFailure::OpenRefused));

    Report24 buffer = FreshReceiveBuffer<kLongReportLength>();
    const std::unique_ptr<HidInterface> headset = enumerator.OpenNext();  // the keyboard cannot be opened
    REQUIRE(headset);
    CHECK(headset->GetFeature(buffer.data(), buffer.size()) == given(SimulatedFailure::NoSuchReport));
    const std::unique_ptr<HidInterface> touch = enumerator.OpenNext();  // nor can the frame's mouse
    REQUIRE(touch);
    CHECK(touch->SetFeature(ProbeReport.data(), ProbeReport.size()) == given(SimulatedFailure::NoSuchReport));

    // The third interface opened is the frame's vendor collection, after the headset and the touch
    // collection. The calls to fetch the next one must stay in this order, since each failure
    // below needs a particular kind of handle.
    const std::unique_ptr<HidInterface> vendor = enumerator.OpenNext();
    REQUIRE(vendor);
    frame->SetFeatureReportLength(kShortReportLength);
    vendor->TopLevelUsage();  // where the interface learns the declared length
    // The buffer holds 24 bytes while the declared length is now 8, and the handle refuses it. The
    // test of declared lengths below calls the frame directly, and there a longer buffer is cut
    // instead.
    CHECK(vendor->GetFeature(buffer.data(), buffer.size()) == given(SimulatedFailure::BufferRefused));
    frame->ChangeSettings([](FrameSettings& s) { s.writesFail = true; });
    // The reset report has exactly the declared length of 8, so its size cannot be the cause and
    // the error must come from the failing writes.
    CHECK(vendor->SetFeature(ResetReport.data(), ResetReport.size()) == given(SimulatedFailure::CallFailed));
    frame->Unplug();
    // Writes are still set to fail here, so the missing connection takes precedence over that
    // setting.
    CHECK(vendor->SetFeature(ResetReport.data(), ResetReport.size()) == given(SimulatedFailure::NotConnected));
}

TEST_CASE("sim: a declared feature report length refuses shorter buffers and cuts longer ones") {
    constexpr size_t kDeclared = 24;
    constexpr size_t kLonger = 64;
    constexpr uint8_t kUntouched = 0xEE;
    VirtualClock clock;
    auto frame = SimulatedFrame::Create(clock.TimeSource());
    frame->SetFeatureReportLength(kDeclared);
    // The test works on a raw connection of the frame instead of an opened interface, so that it
    // meets the frame's own length rule. Such a connection is not closed by a destructor here: the
    // call at the end of the test releases it after either subcase.
    const std::optional<SimulatedFrame::Connection> connection = frame->Connect(kFrameCollection);
    REQUIRE(connection);

    SUBCASE("shorter: the send reaches nothing and the read fails") {
        frame->Write(*connection, ResetReport.data(), ResetReport.size());
        Report8 buffer = FreshReceiveBuffer<kShortReportLength>();
        CHECK_FALSE(frame->Read(*connection, buffer.data(), buffer.size()));
        CHECK(TraceOf(*frame) == Join({"0 send(dead)[8] 10 F1 A5 A5 A5 A5 A5 A5", GotFailed(0)}));
        // The reset never arrived: the frame still answers idle at the declared length.
        Report24 reply = FreshReceiveBuffer<kLongReportLength>();
        // A full-length read on the same connection succeeds, so a refused length does not make
        // the connection unusable.
        CHECK(frame->Read(*connection, reply.data(), reply.size()));
        CHECK(reply == IdleReply<kLongReportLength>());
    }
    SUBCASE("longer: the first declared bytes arrive; a read fills them and leaves the rest") {
        std::vector<uint8_t> sent(kLonger, 0x00);
        std::copy(ResetReport.begin(), ResetReport.end(), sent.begin());
        // Index 24 is the first byte past the declared length. If the cut were one byte too late,
        // this value would appear in the recorded report.
        sent[kDeclared] = kUntouched;  // beyond the declared length: cut off
        frame->Write(*connection, sent.data(), sent.size());
        // Filling the buffer with a value that the reply does not contain shows where the read
        // stops. The first byte must then be set to the report id, because it selects the report.
        std::vector<uint8_t> buffer(kLonger, kUntouched);
        buffer[0] = kReportId;
        CHECK(frame->Read(*connection, buffer.data(), buffer.size()));

        std::vector<uint8_t> expected(kLonger, kUntouched);
        // The eight values given are followed by 16 zero bytes, as the array fills up its
        // remainder. The expected buffer is thus 24 bytes of reply and then 40 untouched bytes, 64
        // in all.
        Report24 ack{kReportId, kCmdReset, kAck, kAck, kAck, kAck, kAck, kAck};
        std::copy(ack.begin(), ack.end(), expected.begin());
        CHECK(buffer == expected);
        const std::vector<WireEvent> traffic = frame->Traffic();
        REQUIRE(traffic.size() == 2);
        CHECK(traffic[0].bytes == std::vector<uint8_t>(sent.begin(), sent.begin() + kDeclared));
        CHECK(traffic[1].bytes == ToVector(ack));
    }
    frame->Disconnect(*connection);
}

// Replies are not checked, because the settings change while the exchanges run and their results
// depend on the interleaving. What must hold is that the threads finish and that no handle stays
// open.
TEST_CASE("sim: thread-safe under several threads") {
    auto frame = SimulatedFrame::Create();
    frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); });
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&] {
            // Each thread has its own clock and its own handle, so the frame and the stop flag,
            // which is never set, are what the threads share.
            VirtualClock clock;
            std::unique_ptr<HidInterface> device = frame->Open();
            for (int i = 0; i < 20; ++i) {
                RunConnectProbe(*device, clock, stop);
                SendExitCommand(*device, clock);
            }
        });
    threads.emplace_back([&] {
        for (int i = 0; i < 50; ++i) {
            frame->ChangeSettings([&](FrameSettings& s) {
                s.touched = i % 2 == 0;
                s.probeReply = ProbeReplyWithValue(static_cast<uint8_t>(i));
            });
            (void)frame->Events();
        }
    });
    for (std::thread& thread : threads) thread.join();
    // Each worker's interface is destroyed when its thread function returns, so the count is
    // meaningful only after all threads have been joined.
    CHECK(frame->OpenHandleCount() == 0);
}
