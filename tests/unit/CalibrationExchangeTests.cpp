// The calibration point exchange against the simulated frame on a virtual clock.
#include "CalibrationExchange.h"
#include "Reports.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"
#include "VirtualClock.h"

#include <atomic>
#include <doctest/doctest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// No case needs more than a few virtual seconds. An exchange still running after a virtual minute would
// run for ever: the case fails there, showing the frame's latest traffic, instead of hanging.
constexpr uint64_t kVirtualTimeLimitMs = 60'000;
// In the acknowledgement phase a pass leaves three events, so six show the last two passes.
constexpr size_t kTrafficShownAtLimit = 6;

// One simulated frame, opened on its own virtual clock, for one exchange. The order of the members
// matters: the frame takes its time from the clock and the device is opened from the frame, so
// each must be built before the next, and they are destroyed the other way round.
struct Rig {
    VirtualClock clock;
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create(clock.TimeSource());
    std::unique_ptr<HidInterface> device = frame->Open();
    std::atomic<bool> abort{false};

    Rig() {
        // The lambda reads the trace when the limit is reached, not now, and it holds this, so a
        // Rig has to stay where it was built.
        clock.SetLimit(kVirtualTimeLimitMs, [this] { return LatestTraceOf(*frame, kTrafficShownAtLimit); });
    }

    // Runs the exchange for one point until it ends: true when the frame acknowledged the point,
    // false when the abort flag stopped it. With neither, the clock's limit ends it with an
    // exception.
    bool Point(int point) {
        return ExchangePoint(*device, clock, abort, PointStartReport(point), PointStatusReport(point));
    }
};

// The frame's answer about a point: bytes 2 to 6 are all 5A once it is captured and all 00 before.
// Byte 7 is 00 in both.
Report8 Status(int point, bool captured) {
    const uint8_t fill = captured ? 0x5A : 0x00;
    return Report8{0x10, PointStatusCode(point), fill, fill, fill, fill, fill, 0x00};
}

const Report8 kStart1 = PointStartReport(1);
const Report8 kStatus1 = PointStatusReport(1);
const Report8 kIdle = IdleReply<8>();

}  // namespace

// The shortest exchange possible: one 200 ms pause before the echo is read and another before the
// acknowledgement is tested, so 400 ms in all.
TEST_CASE("point: echoed at once and already captured: done 400 ms after the start report, no status report") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); });
    CHECK(rig.Point(1));
    CHECK(TraceOf(*rig.frame) == Join({Sent(0, kStart1), Got(200, kStart1), Got(400, Status(1, true))}));
    CHECK(rig.clock.NowMs() == 400);
}

TEST_CASE("point: the status report goes only after a failed acknowledgement test") {
    Rig rig;
    // The capture comes with the second status report, at 600. The read right after it already
    // shows 5A, but the exchange does not look at that one and so ends a pause later, at 800.
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AfterStatusReports(2)); });
    CHECK(rig.Point(1));
    CHECK(TraceOf(*rig.frame) == Join({
                                     Sent(0, kStart1), Got(200, kStart1),  // echo: awaiting echo ends
                                     Got(400, Status(1, false)),           // acknowledgement test fails
                                     Sent(400, kStatus1),                  // status report after it
                                     Got(400, Status(1, false)),           // the pass's first read, not examined
                                     Got(600, Status(1, false)),           // acknowledgement test
                                     Sent(600, kStatus1),                  // the frame captures the point
                                     Got(600, Status(1, true)),            // first read: not examined
                                     Got(800, Status(1, true)),            // acknowledgement test: acknowledged
                                 }));
}

TEST_CASE("point: the start report goes about every 200 ms until it reads back") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) {
        // The reads at 200 and 400 still give the idle reply and each is followed by another start
        // report. The third read, at 600, brings the echo; no start report follows it, and the
        // acknowledgement is read at 800.
        s.SetEcho(EchoBehaviour::AfterReads(2));
        s.SetAck(AckBehaviour::AtOnce());
    });
    CHECK(rig.Point(1));
    CHECK(TraceOf(*rig.frame) == Join({Sent(0, kStart1), Got(200, kIdle), Sent(200, kStart1), Got(400, kIdle),
                                       Sent(400, kStart1), Got(600, kStart1), Got(800, Status(1, true))}));
}

TEST_CASE("point: abort tested once after the first pause, before any read") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); });
    // 150 lies inside the first pause, which still runs to its end: the exchange stops at 200,
    // before the read due then.
    rig.clock.At(150, [&] { rig.abort = true; });
    CHECK_FALSE(rig.Point(1));
    CHECK(TraceOf(*rig.frame) == Join({Sent(0, kStart1)}));
    CHECK(rig.clock.NowMs() == 200);
}

TEST_CASE("point: abort while the echo is awaited is seen at the end of the pass") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.SetEcho(EchoBehaviour::Never()); });
    // 300 lies in the second pause. The flag is seen when that pause ends at 400, so neither a
    // read nor a third start report happens there.
    rig.clock.At(300, [&] { rig.abort = true; });
    CHECK_FALSE(rig.Point(1));
    CHECK(TraceOf(*rig.frame) == Join({Sent(0, kStart1), Got(200, kIdle), Sent(200, kStart1)}));
    CHECK(rig.clock.NowMs() == 400);
}

TEST_CASE("point: abort during the acknowledgement phase is not tested before the end of the pass") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::Never()); });
    rig.clock.At(500, [&] { rig.abort = true; });
    CHECK_FALSE(rig.Point(1));
    // Set at 500, during the pass's pause: the acknowledgement read and the status report after it still go.
    CHECK(TraceOf(*rig.frame) ==
          Join({Sent(0, kStart1), Got(200, kStart1), Got(400, Status(1, false)), Sent(400, kStatus1),
                Got(400, Status(1, false)), Got(600, Status(1, false)), Sent(600, kStatus1)}));
    // The abort ends the exchange at 600 without the unexamined read that would open the next
    // pass, and without another pause.
    CHECK(rig.clock.NowMs() == 600);
}

TEST_CASE("point: a device returning the last report written echoes but never acknowledges") {
    Rig rig;
    // The start report read back at 200 passes as the echo. From then on the exchange reads back
    // the start report and then its own status reports, which are not the acknowledgement, so it
    // would go on for ever; the abort at 1500 ends it with the pass at 1600.
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.returnLastWritten = true; });
    rig.clock.At(1500, [&] { rig.abort = true; });
    CHECK_FALSE(rig.Point(1));
    CHECK(TraceOf(*rig.frame) ==
          Join({Sent(0, kStart1),     Got(200, kStart1),  // echo
                Got(400, kStart1),    Sent(400, kStatus1),  Got(400, kStatus1),   Got(600, kStatus1),
                Sent(600, kStatus1),  Got(600, kStatus1),   Got(800, kStatus1),   Sent(800, kStatus1),
                Got(800, kStatus1),   Got(1000, kStatus1),  Sent(1000, kStatus1), Got(1000, kStatus1),
                Got(1200, kStatus1),  Sent(1200, kStatus1), Got(1200, kStatus1),  Got(1400, kStatus1),
                Sent(1400, kStatus1), Got(1400, kStatus1),  Got(1600, kStatus1),  Sent(1600, kStatus1)}));
}

TEST_CASE("point: an exchange that never ends fails at the rig's limit and tells where it stood") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::Never()); });
    // The limit is a multiple of the 200 ms pause, so a pass falls exactly on 60,000 ms. Its three
    // events are the last traffic, since the pause after them would go beyond the limit.
    const std::string lastPass = Join({Got(kVirtualTimeLimitMs, Status(1, false)), Sent(kVirtualTimeLimitMs, kStatus1),
                                       Got(kVirtualTimeLimitMs, Status(1, false))});
    // The exception's text also holds the events of the pass before, so the check looks for the
    // last pass inside it instead of comparing the whole text.
    CHECK_THROWS_WITH_AS(rig.Point(1), doctest::Contains(lastPass.c_str()), VirtualTimeLimitExceeded);
}

TEST_CASE("point: table of replies while the echo is awaited") {
    struct Case {
        const char* name;
        Report8 reply;
        bool echo;
    };
    // The third reply has the 5A bytes that would count as an acknowledgement after the echo. Here
    // it must lead to another start report, which shows that the two phases test for different
    // things.
    const std::vector<Case> cases{
        {"the start report", kStart1, true},
        {"10 C1 A5 A5 A5 A5 A5 01", {0x10, 0xC1, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x01}, false},
        {"5A in bytes 2..6 is no acknowledgement yet", {0x10, 0xC1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x00}, false},
        {"the status report", kStatus1, false},
        {"the start report of point 2", PointStartReport(2), false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Rig rig;
        rig.frame->ChangeSettings([&](FrameSettings& s) { s.answerEveryRead = ToVector(c.reply); });
        // The read at 200 decides the case. The abort at 300 then ends a mismatch at 400 before a
        // read, while after an echo the pass at 400 still does its read and sends its status
        // report.
        rig.clock.At(300, [&] { rig.abort = true; });
        CHECK_FALSE(rig.Point(1));
        // An echo is followed by the acknowledgement read; a mismatch by the start report again.
        const std::string after = c.echo ? Join({Got(400, c.reply), Sent(400, kStatus1)}) : Join({Sent(200, kStart1)});
        CHECK(TraceOf(*rig.frame) == Join({Sent(0, kStart1), Got(200, c.reply)}) + after);
    }
}

TEST_CASE("point: table of replies once the echo has been seen") {
    struct Case {
        const char* name;
        Report8 reply;
        bool acknowledged;
    };
    // Bytes 2 to 6 decide, and all five must be 5A: a reply with 00 in bytes 0 and 1 passes, while
    // one A5 in byte 6 fails.
    const std::vector<Case> cases{
        {"10 C1 5A*5 FF: bytes 0, 1, 7 not compared", {0x10, 0xC1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0xFF}, true},
        {"10 D1 5A*5 00", Status(1, true), true},
        {"00 00 5A*5 00", {0x00, 0x00, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x00}, true},
        {"byte 6 A5", {0x10, 0xD1, 0x5A, 0x5A, 0x5A, 0x5A, 0xA5, 0x00}, false},
        {"the echo again", kStart1, false},
        {"not captured", Status(1, false), false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Rig rig;
        rig.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::Never()); });
        // The echo at 200 comes from the frame; from 300 on every read answers the case's reply.
        rig.clock.At(
            300, [&] { rig.frame->ChangeSettings([&](FrameSettings& s) { s.answerEveryRead = ToVector(c.reply); }); });
        // An acknowledged case has returned at 400, before this abort is due. The others need it
        // to end, and stop at 600 when the running pause is over.
        rig.clock.At(500, [&] { rig.abort = true; });
        CHECK(rig.Point(1) == c.acknowledged);
        // Event 0 is the start report at 0, event 1 the echo at 200, so event 2 is the read that
        // was tested.
        CHECK(rig.frame->Traffic()[2].bytes == ToVector(c.reply));  // the acknowledgement read at 400
        CHECK(rig.clock.NowMs() == (c.acknowledged ? 400 : 600));
    }
}

TEST_CASE("point: failed reads never pass, and the receive buffer carries over between reads") {
    // doctest runs the whole test case again for each subcase, so each has its own rig. The abort
    // at 700 falls in the pause from 600 to 800, after four start reports.
    SUBCASE("every read fails: the fresh buffer never equals the start report") {
        Rig rig;
        rig.frame->ChangeSettings([&](FrameSettings& s) { s.readsFail = true; });
        rig.clock.At(700, [&] { rig.abort = true; });
        CHECK_FALSE(rig.Point(1));
        CHECK(TraceOf(*rig.frame) == Join({Sent(0, kStart1), GotFailed(200), Sent(200, kStart1), GotFailed(400),
                                           Sent(400, kStart1), GotFailed(600), Sent(600, kStart1)}));
    }
    SUBCASE("a failed test read after the echo leaves the echo in the buffer: no acknowledgement") {
        Rig rig;
        // the acknowledgement read at 400
        rig.frame->ChangeSettings([&](FrameSettings& s) {
            s.SetAck(AckBehaviour::AtOnce());
            // Reads count from 1: the first is the echo at 200, the second the acknowledgement
            // read at 400. As the buffer still holds the echo, the test fails and the exchange
            // needs one more pass, to 600.
            s.failingReads.insert(2);
        });
        CHECK(rig.Point(1));
        CHECK(TraceOf(*rig.frame) == Join({Sent(0, kStart1), Got(200, kStart1), GotFailed(400), Sent(400, kStatus1),
                                           Got(400, Status(1, true)), Got(600, Status(1, true))}));
    }
    SUBCASE("a failed test read keeps what the unexamined first read of the pass left: acknowledged") {
        Rig rig;
        // the acknowledgement read at 600; the first read at 400 read the acknowledgement
        rig.frame->ChangeSettings([&](FrameSettings& s) {
            s.SetAck(AckBehaviour::AfterStatusReports(1));
            // The reads are at 200, 400, 400 and 600, so the fourth is the tested one. The third
            // left the 5A bytes in the buffer, and the test finds them there although the fourth
            // read failed.
            s.failingReads.insert(4);
        });
        CHECK(rig.Point(1));
        CHECK(TraceOf(*rig.frame) == Join({Sent(0, kStart1), Got(200, kStart1), Got(400, Status(1, false)),
                                           Sent(400, kStatus1), Got(400, Status(1, true)), GotFailed(600)}));
    }
}

TEST_CASE("point: captured when the user touches the target") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::WhenTouched()); });
    // The touch falls between the passes at 1000 and 1200, so the read at 1200 is the first to see
    // the capture, and it ends the exchange.
    rig.clock.At(1050, [&] { rig.frame->ChangeSettings([&](FrameSettings& s) { s.touched = true; }); });
    CHECK(rig.Point(1));
    CHECK(rig.clock.NowMs() == 1200);
    CHECK(rig.frame->IsPointCaptured(1));
}

TEST_CASE("sequence: points 1..4, target numbers 2, 3, 4, 5 each once and in order, nothing after") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AfterStatusReports(1)); });
    // Pairs of target number and virtual time. The callback gets the number of the next target
    // once a point is acknowledged, so the fourth point yields 5 although no exchange for a fifth
    // point follows.
    std::vector<std::pair<int, uint64_t>> targets;
    RunCalibrationSequence(*rig.device, rig.clock, rig.abort,
                           [&](int next) { targets.emplace_back(next, rig.clock.NowMs()); });
    CHECK(targets == std::vector<std::pair<int, uint64_t>>{{2, 600}, {3, 1200}, {4, 1800}, {5, 2400}});

    std::vector<std::string> expected;
    for (int point = 1; point <= 4; ++point) {
        // Each point takes 600 ms here and the next starts in the same millisecond in which the
        // last was acknowledged: point 3 runs from 1200 to 1800.
        const uint64_t t = 600u * (point - 1);
        const Report8 start = PointStartReport(point);
        expected.insert(expected.end(), {Sent(t, start), Got(t + 200, start), Got(t + 400, Status(point, false)),
                                         Sent(t + 400, PointStatusReport(point)), Got(t + 400, Status(point, true)),
                                         Got(t + 600, Status(point, true))});
    }
    CHECK(TraceOf(*rig.frame) == Join(expected));
    CHECK(rig.clock.NowMs() == 2400);  // no pause after the fourth point, and no exit report
}

TEST_CASE("sequence: the next point starts right after an acknowledgement; byte 1 alone changes") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); });
    std::vector<int> targets;
    RunCalibrationSequence(*rig.device, rig.clock, rig.abort, [&](int next) { targets.push_back(next); });
    CHECK(targets == std::vector<int>{2, 3, 4, 5});
    const std::vector<WireEvent> traffic = rig.frame->Traffic();
    // Four points with a start report, an echo and an acknowledgement each make 12 events. The
    // check must stop the test on failure, because the loop below indexes up to event 9.
    REQUIRE(traffic.size() == 12);
    for (int point = 1; point <= 4; ++point) {
        CAPTURE(point);
        // Every third event opens a point: for point 2 this is event 3, at 400 ms.
        const WireEvent& start = traffic[3 * (point - 1)];
        CHECK(start.kind == WireEvent::Kind::Send);
        CHECK(start.timeMs == 400u * (point - 1));
        CHECK(start.bytes == ToVector(PointStartReport(point)));
    }
}

TEST_CASE("sequence: an abort during point 3 ends it; the target stays where it was") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) {
        s.SetAck(AckBehaviour::AtOnce());
        // Set after SetAck so that it stands for point 3. Points 1 and 2 finish at 400 and 800 and
        // move the target to 2 and 3; point 3 then runs until the abort at 2000.
        s.ack[3] = AckBehaviour::Never();
    });
    rig.clock.At(2000, [&] { rig.abort = true; });
    std::vector<int> targets;
    RunCalibrationSequence(*rig.device, rig.clock, rig.abort, [&](int next) { targets.push_back(next); });
    CHECK(targets == std::vector<int>{2, 3});
    // C4 and D4 are the second bytes of point 4's start and status reports, as C1 and D1 are point
    // 1's. Neither may go out after the abort. The doubled parentheses are needed because doctest
    // cannot take apart an expression with &&.
    for (const WireEvent& event : rig.frame->Traffic())
        if (event.kind == WireEvent::Kind::Send) CHECK((event.bytes[1] != 0xC4 && event.bytes[1] != 0xD4));
}

TEST_CASE("sequence: abort before the first pause ends: one start report, no read, no target") {
    Rig rig;
    // Set before the sequence begins, yet the first start report still goes out, because the flag
    // is first tested after the pause that follows it.
    rig.abort = true;
    int calls = 0;
    RunCalibrationSequence(*rig.device, rig.clock, rig.abort, [&](int) { ++calls; });
    CHECK(calls == 0);
    CHECK(TraceOf(*rig.frame) == Join({Sent(0, kStart1)}));
}
