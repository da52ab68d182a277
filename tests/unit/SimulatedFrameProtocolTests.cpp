// What the simulated frame answers, driven report by report without a handle or a clock: the replies to
// each command, the echo and the capture of a point, and the test modes that override the protocol.
#include "FrameSettings.h"
#include "Reports.h"
#include "SimulatedFrameProtocol.h"

#include <doctest/doctest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = SimulatedFrameProtocol::Bytes;

// The result is a vector so that it can be compared with a reply of variable length. Vector
// equality includes the size, so an 8-byte report does not match a 24-byte reply that begins with
// the same bytes.
template <size_t N>
Bytes ToBytes(const std::array<uint8_t, N>& report) {
    return Bytes(report.begin(), report.end());
}

// The reply when the frame has nothing to say: the report id, then zeros up to the long report
// length. A shorter reply of zeros would not compare equal to it.
Bytes Idle() {
    Bytes idle(kLongReportLength, 0x00);
    idle[0] = kReportId;
    return idle;
}

// The acknowledgement fills bytes 2 to 6 and the last byte stays 0x00 even for a captured point.
// The reset's reply differs here: it carries the acknowledgement in byte 7 as well.
Bytes PointStatus(int point, bool captured) {
    const uint8_t ack = captured ? kAck : 0x00;
    return Bytes{kReportId, PointStatusCode(point), ack, ack, ack, ack, ack, 0x00};
}

const Bytes kStart1 = ToBytes(PointStartReport(1));
const Bytes kStatus1 = ToBytes(PointStatusReport(1));

}  // namespace

// Each row starts from default settings and a new protocol object, so rows can be added or
// reordered without affecting one another.
TEST_CASE("protocol: each command's reply, and idle for anything it does not know") {
    using Change = std::function<void(FrameSettings&)>;
    // A row is played in field order: `change` adjusts the default settings, `sent` is delivered
    // report by report, and `reply` is what a read must then return.
    struct Case {
        std::string name;
        Change change;
        std::vector<Bytes> sent;
        Bytes reply;
    };
    const Change asIs = [](FrameSettings&) {};
    // The row's lambda captures this by reference and runs in the loop below, so it has to be
    // declared outside the table and outlive it.
    Report24 probe77 = ProbeReplyWithValue(77);
    // The rows that send the probe first tell two outcomes apart. An exit or an unknown command
    // under the known report id replaces the probe's pending reply with idle, whereas a report
    // under another id leaves that reply standing.
    const Case cases[] = {
        {"nothing sent yet", asIs, {}, Idle()},
        {"the probe", asIs, {ToBytes(ProbeReport)}, ToBytes(ProbeReplyWithValue(kDefaultProbeValue))},
        {"the probe, another value",
         [&](FrameSettings& s) { s.probeReply = probe77; },
         {ToBytes(ProbeReport)},
         ToBytes(probe77)},
        {"the probe, silent", [](FrameSettings& s) { s.probeReply.reset(); }, {ToBytes(ProbeReport)}, Idle()},
        {"the information query", asIs, {ToBytes(InfoQueryReport)}, ToBytes(DefaultInfoReply())},
        {"the information query, silent",
         [](FrameSettings& s) { s.infoReply.reset(); },
         {ToBytes(InfoQueryReport)},
         Idle()},
        {"the reset", asIs, {ToBytes(ResetReport)}, Bytes{kReportId, kCmdReset, kAck, kAck, kAck, kAck, kAck, kAck}},
        {"the reset, wrong last byte",
         [](FrameSettings& s) { s.reset = ResetBehaviour::WrongLastByte; },
         {ToBytes(ResetReport)},
         Bytes{kReportId, kCmdReset, kAck, kAck, kAck, kAck, kAck, 0x00}},
        {"the reset, never answered",
         [](FrameSettings& s) { s.reset = ResetBehaviour::Never; },
         {ToBytes(ResetReport)},
         Idle()},
        {"the exit after the probe", asIs, {ToBytes(ProbeReport), ToBytes(ExitReport)}, Idle()},
        {"an unknown command after the probe", asIs, {ToBytes(ProbeReport), Bytes{kReportId, 0x77}}, Idle()},
        {"another report id is ignored",
         asIs,
         {ToBytes(ProbeReport), Bytes{0x11, kCmdExit}},
         ToBytes(ProbeReplyWithValue(kDefaultProbeValue))},
        {"the probe's command without its argument", asIs, {Bytes{kReportId, kCmdProbe}}, Idle()},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        FrameSettings settings;
        c.change(settings);
        SimulatedFrameProtocol protocol;
        for (const Bytes& report : c.sent) protocol.Receive(report, settings);
        CHECK(protocol.Reply(settings) == c.reply);
        CHECK(protocol.Reply(settings) == c.reply);  // a fixed reply does not wear out
    }
}

// With a hold of 2, reads one and two are idle, read three is the echo and read four the point's
// status. The repeated start falls between reads one and two. Had it restarted the count, read
// three would still be idle and the echo would come at read four.
TEST_CASE("protocol: the echo comes after the reads it is held back for, once, and the same start does not restart "
          "the count") {
    FrameSettings settings;
    settings.echo[1] = EchoBehaviour::AfterReads(2);
    SimulatedFrameProtocol protocol;
    protocol.Receive(kStart1, settings);
    CHECK(protocol.Reply(settings) == Idle());
    protocol.Receive(kStart1, settings);  // sent again: still the second read of the same wait
    CHECK(protocol.Reply(settings) == Idle());
    CHECK(protocol.Reply(settings) == kStart1);
    // The echo is used up by one read. From then on the point's status is the answer, although no
    // status report has been sent.
    CHECK(protocol.Reply(settings) == PointStatus(1, false));

    // Settings are passed with each call, so this change takes effect on the running protocol. Had
    // the start been treated as a repeat of the finished one, the reads would return the point's
    // status instead of idle.
    settings.echo[1] = EchoBehaviour::Never();
    protocol.Receive(kStart1, settings);  // after the echo, a start begins the point anew
    for (int read = 0; read < 5; ++read) CHECK(protocol.Reply(settings) == Idle());
}

// The framework runs the test case once per subcase, and each one builds its own settings and
// protocol, so no captured point carries over.
TEST_CASE("protocol: a point is captured as its acknowledgement behaviour says, and stays so until started again") {
    SUBCASE("after status reports") {
        FrameSettings settings;
        // The count is of status reports, not reads: the first still reads as not captured, and
        // the second captures the point.
        settings.ack[1] = AckBehaviour::AfterStatusReports(2);
        SimulatedFrameProtocol protocol;
        protocol.Receive(kStart1, settings);
        REQUIRE(protocol.Reply(settings) == kStart1);
        protocol.Receive(kStatus1, settings);
        CHECK(protocol.Reply(settings) == PointStatus(1, false));
        protocol.Receive(kStatus1, settings);
        CHECK(protocol.Reply(settings) == PointStatus(1, true));
        CHECK(protocol.IsPointCaptured(1));
        // The new start clears the capture on receipt, before any read.
        protocol.Receive(kStart1, settings);
        CHECK_FALSE(protocol.IsPointCaptured(1));
    }
    SUBCASE("while touched, at the moment of the test") {
        FrameSettings settings;
        SimulatedFrameProtocol protocol;
        protocol.Receive(kStart1, settings);
        REQUIRE(protocol.Reply(settings) == kStart1);
        CHECK(protocol.Reply(settings) == PointStatus(1, false));
        // No report is sent between the two reads, so the changed answer shows that touch is
        // looked at when the reply is made, not when a report arrives.
        settings.touched = true;
        CHECK(protocol.Reply(settings) == PointStatus(1, true));
        settings.touched = false;  // released: the point stays captured
        protocol.Receive(kStatus1, settings);
        CHECK(protocol.Reply(settings) == PointStatus(1, true));
    }
    SUBCASE("a status report of a point never started is not captured") {
        FrameSettings settings;
        // This behaviour would capture a started point without delay, so the uncaptured answer can
        // only come from the missing start.
        settings.SetAck(AckBehaviour::AtOnce());
        SimulatedFrameProtocol protocol;
        protocol.Receive(ToBytes(PointStatusReport(3)), settings);
        CHECK(protocol.Reply(settings) == PointStatus(3, false));
    }
}

TEST_CASE("protocol: the test modes answer in its place") {
    FrameSettings settings;
    SimulatedFrameProtocol protocol;
    settings.returnLastWritten = true;
    CHECK(protocol.Reply(settings) == Idle());  // nothing written yet
    protocol.Receive(Bytes{0x11, 0x22}, settings);
    CHECK(protocol.Reply(settings) == (Bytes{0x11, 0x22}));  // even a report the frame does not know
    // The echo of the last report is still switched on here, so this also fixes the precedence:
    // the answer for every read wins over it.
    settings.answerEveryRead = Bytes{0x10, 0xFF, 0xFF};
    CHECK(protocol.Reply(settings) == (Bytes{0x10, 0xFF, 0xFF}));
    // Only the settings are replaced. The same protocol object goes back to normal replies, so the
    // modes leave nothing behind in it.
    settings = FrameSettings{};
    protocol.Receive(ToBytes(ProbeReport), settings);
    CHECK(protocol.Reply(settings) == ToBytes(ProbeReplyWithValue(kDefaultProbeValue)));
}
