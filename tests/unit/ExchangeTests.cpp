// The probe, reset, information and exit exchanges against the simulated frame on a virtual clock: the exact reports sent and
// read, with their virtual times.
#include "Exchanges.h"
#include "Reports.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"
#include "VirtualClock.h"

#include <atomic>
#include <doctest/doctest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The order of the members matters: the frame's initialiser uses the clock and the device's uses
// the frame, and members are initialised in the order they are declared. Destruction runs the
// other way, so the device goes first, while the frame and the clock still exist.
struct Rig {
    VirtualClock clock;
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create(clock.TimeSource());
    std::unique_ptr<HidInterface> device = frame->Open();
    std::atomic<bool> stop{false};
};

// The trace of a report sent at 0 and then `tries` times read at `readTime(i)`, resent at once, for a
// device that gives `reply` (the same) to every read.
template <size_t N>
std::string Retries(const std::array<uint8_t, N>& frame, const std::array<uint8_t, N>& reply, int tries,
                    unsigned pauseAfterResend) {
    // The first read comes one exchange pause after the first send, whatever pause follows the
    // resends; in these tests that is at 200 ms.
    std::vector<std::string> lines{Sent(0, frame)};
    uint64_t time = kExchangePauseMs;
    for (int i = 0; i < tries; ++i) {
        // A read and the resend after it carry the same time; only then does the time advance. Six
        // tries with a pause of 200 give reads at 200, 400 and so on to 1200 and a seventh send at
        // 1200. With a pause of 0 everything after the first send happens at 200.
        lines.push_back(Got(time, reply));
        lines.push_back(Sent(time, frame));
        time += pauseAfterResend;
    }
    return Join(lines);
}

// Bytes after `head` stay zero. std::copy does not check the target's size, so `head` must hold at
// most 24 bytes.
Report24 Long(std::initializer_list<uint8_t> head) {
    Report24 frame{};
    std::copy(head.begin(), head.end(), frame.begin());
    return frame;
}

}  // namespace

// --- Connect probe --------------------------------------------------------------------------------

TEST_CASE("probe: a frame that answers at once") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.probeReply = ProbeReplyWithValue(0xC8); });
    const std::optional<uint8_t> value = RunConnectProbe(*rig.device, rig.clock, rig.stop);
    REQUIRE(value);
    // This 200 is the byte 0xC8 from the reply and has nothing to do with the 200 ms pause checked
    // below.
    CHECK(*value == 200);
    CHECK(TraceOf(*rig.frame) == Join({Sent(0, ProbeReport), Got(200, ProbeReplyWithValue(0xC8))}));
    CHECK(rig.clock.NowMs() == 200);
}

TEST_CASE("probe: a device answering every read with 10 FF FF and 00s gives 0; byte 16 FF gives 255") {
    Rig rig;
    // Byte 16 carries the value and is zero here, so the probe succeeds with 0. Callers must tell
    // this from an empty optional, which means that no valid reply came.
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.answerEveryRead = std::vector<uint8_t>{0x10, 0xFF, 0xFF}; });
    CHECK(RunConnectProbe(*rig.device, rig.clock, rig.stop) == std::optional<uint8_t>(0));

    Rig rig255;
    rig255.frame->ChangeSettings([&](FrameSettings& s) { s.probeReply = ProbeReplyWithValue(0xFF); });
    CHECK(RunConnectProbe(*rig255.device, rig255.clock, rig255.stop) == std::optional<uint8_t>(255));
}

TEST_CASE("probe: a device that never answers gets 7 sends and 6 reads with no pause between tries") {
    Rig rig;
    // A missing reply does not make the reads fail: they succeed and bring the idle reply. Reads
    // that fail are set with `readsFail` in the next test.
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.probeReply = std::nullopt; });
    CHECK_FALSE(RunConnectProbe(*rig.device, rig.clock, rig.stop));
    CHECK(TraceOf(*rig.frame) == Retries(ProbeReport, IdleReply<24>(), 6, 0));
    CHECK(CountOf(*rig.frame, WireEvent::Kind::Send) == 7);
    CHECK(CountOf(*rig.frame, WireEvent::Kind::Read) == 6);
    // Only the pause after the first send takes time, so six further tries leave the clock at 200,
    // where the reset and the information query reach 1400.
    CHECK(rig.clock.NowMs() == 200);
}

TEST_CASE("probe: failed reads never pass (the receive buffer starts 10 00 ...)") {
    Rig rig;
    // A failed read brings no reply and leaves the exchange with its own buffer. Since that starts
    // 10 00 and a valid reply starts 10 FF FF, the try fails and is counted like one with a wrong
    // reply.
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.readsFail = true; });
    CHECK_FALSE(RunConnectProbe(*rig.device, rig.clock, rig.stop));
    CHECK(CountOf(*rig.frame, WireEvent::Kind::Read) == 6);
    CHECK(CountOf(*rig.frame, WireEvent::Kind::Send) == 7);
}

TEST_CASE("probe: stop seen after the first pause (no read) and after a failed try (one try later)") {
    SUBCASE("set during the first pause") {
        Rig rig;
        // The flag is set halfway through the first pause, yet the pause runs to its end: the
        // clock stands at 200 and the read due then is not made.
        rig.clock.At(100, [&] { rig.stop = true; });
        CHECK_FALSE(RunConnectProbe(*rig.device, rig.clock, rig.stop));
        CHECK(TraceOf(*rig.frame) == Join({Sent(0, ProbeReport)}));
        CHECK(rig.clock.NowMs() == 200);
    }
    SUBCASE("set while the second read is made") {
        Rig rig;
        rig.frame->ChangeSettings([&](FrameSettings& s) { s.probeReply = std::nullopt; });
        int reads = 0;
        // The clock stands still at 200 during the probe's retries, so a timed callback could not
        // pick out the second read; the observer counts reads instead. The report is still resent
        // after that read before the flag is tested, which gives three sends and two reads.
        rig.frame->SetObserver([&](const WireEvent& e) {
            if (e.kind == WireEvent::Kind::Read && ++reads == 2) rig.stop = true;
        });
        CHECK_FALSE(RunConnectProbe(*rig.device, rig.clock, rig.stop));
        CHECK(TraceOf(*rig.frame) == Retries(ProbeReport, IdleReply<24>(), 2, 0));
    }
}

TEST_CASE("probe: table of replies, through the exchange") {
    struct Case {
        const char* name;
        std::vector<uint8_t> reply;
        std::optional<uint8_t> value;
    };
    std::vector<uint8_t> withValue{0x10, 0xFF, 0xFF};
    withValue.resize(24);
    withValue[16] = 0x7F;
    // Bytes 0 to 2 must be 10 FF FF; the last three rows change one of them and fail. The 0 in the
    // first row is a delivered value, not the absence of one.
    const std::vector<Case> cases{
        {"10 FF FF", {0x10, 0xFF, 0xFF}, 0},
        {"10 FF FF, byte 16 = 7F", withValue, 0x7F},
        {"11 FF FF", {0x11, 0xFF, 0xFF}, std::nullopt},
        {"10 FF FE", {0x10, 0xFF, 0xFE}, std::nullopt},
        {"00 FF FF", {0x00, 0xFF, 0xFF}, std::nullopt},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Rig rig;
        rig.frame->ChangeSettings([&](FrameSettings& s) { s.answerEveryRead = c.reply; });
        CHECK(RunConnectProbe(*rig.device, rig.clock, rig.stop) == c.value);
    }
}

// --- Calibration reset ----------------------------------------------------------------------------

TEST_CASE("reset: acknowledged at the first read") {
    Rig rig;
    CHECK(RunCalibrationReset(*rig.device, rig.clock, rig.stop) == ResetOutcome::Acknowledged);
    CHECK(TraceOf(*rig.frame) ==
          Join({Sent(0, ResetReport), Got(200, Report8{0x10, 0xF1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A})}));
    CHECK(rig.clock.NowMs() == 200);
}

TEST_CASE("reset: never acknowledged, false 200 ms after the seventh send") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.reset = ResetBehaviour::Never; });
    CHECK(RunCalibrationReset(*rig.device, rig.clock, rig.stop) == ResetOutcome::Failed);
    // The pause of 200 after each resend is what sets this apart from the probe, whose tries
    // follow each other at once.
    CHECK(TraceOf(*rig.frame) == Retries(ResetReport, IdleReply<8>(), 6, 200));
    const std::vector<WireEvent> traffic = rig.frame->Traffic();
    REQUIRE(traffic.size() == 13);
    CHECK(traffic.back().timeMs == 1200);  // the seventh send
    // The seventh send is followed by its pause but by no read, so the result comes at 1200 + 200
    // = 1400.
    CHECK(rig.clock.NowMs() == 1400);      // the result
}

TEST_CASE("reset: the wrong last byte is never accepted") {
    Rig rig;
    // Seven of the eight bytes are right, so this fails only if the comparison reaches the last
    // byte.
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.reset = ResetBehaviour::WrongLastByte; });
    CHECK(RunCalibrationReset(*rig.device, rig.clock, rig.stop) == ResetOutcome::Failed);
    CHECK(TraceOf(*rig.frame) == Retries(ResetReport, Report8{0x10, 0xF1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x00}, 6, 200));
}

TEST_CASE("reset: failed reads never pass with an 8-byte buffer") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.readsFail = true; });
    CHECK(RunCalibrationReset(*rig.device, rig.clock, rig.stop) == ResetOutcome::Failed);
    CHECK(CountOf(*rig.frame, WireEvent::Kind::Read) == 6);
}

TEST_CASE("reset: stop already set: one frame, 200 ms, no read, nothing reported") {
    Rig rig;
    // The flag is not tested before the first send, so one reset report goes out even when the
    // exchange is already stopped; the first test comes after the pause.
    rig.stop = true;
    CHECK(RunCalibrationReset(*rig.device, rig.clock, rig.stop) == ResetOutcome::Stopped);
    CHECK(TraceOf(*rig.frame) == Join({Sent(0, ResetReport)}));
    CHECK(rig.clock.NowMs() == 200);
}

TEST_CASE("reset: after a failed read the count is tested before the flag") {
    SUBCASE("stop set during the pause after the seventh send: still Failed") {
        Rig rig;
        rig.frame->ChangeSettings([&](FrameSettings& s) { s.reset = ResetBehaviour::Never; });
        // 1300 lies between the seventh send at 1200 and the end of its pause at 1400. The tries
        // are used up by then, so the outcome is Failed although the flag is set.
        rig.clock.At(1300, [&] { rig.stop = true; });
        CHECK(RunCalibrationReset(*rig.device, rig.clock, rig.stop) == ResetOutcome::Failed);
        CHECK(CountOf(*rig.frame, WireEvent::Kind::Send) == 7);
        CHECK(rig.clock.NowMs() == 1400);
    }
    SUBCASE("stop set during the pause after the sixth send: Stopped after five reads") {
        Rig rig;
        rig.frame->ChangeSettings([&](FrameSettings& s) { s.reset = ResetBehaviour::Never; });
        // 1100 lies between the sixth send at 1000 and the end of its pause at 1200. A try is
        // still left, so the flag decides, and the sixth read is not made.
        rig.clock.At(1100, [&] { rig.stop = true; });
        CHECK(RunCalibrationReset(*rig.device, rig.clock, rig.stop) == ResetOutcome::Stopped);
        CHECK(TraceOf(*rig.frame) == Retries(ResetReport, IdleReply<8>(), 5, 200));
        CHECK(rig.clock.NowMs() == 1200);
    }
}

TEST_CASE("reset: table of replies, through the exchange") {
    struct Case {
        const char* name;
        std::vector<uint8_t> reply;
        ResetOutcome outcome;
    };
    // Byte 0 does not count, as 10 and 00 both pass, while bytes 1 to 7 must be F1 and six times
    // 5A. The report itself carries A5 in those six places, so a device that merely echoes it is
    // not taken to have acknowledged.
    const std::vector<Case> cases{
        {"10 F1 5A*6", {0x10, 0xF1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, ResetOutcome::Acknowledged},
        {"00 F1 5A*6", {0x00, 0xF1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, ResetOutcome::Acknowledged},
        {"10 F1 5A*5 00", {0x10, 0xF1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x00}, ResetOutcome::Failed},
        {"10 F1 A5*6", ToVector(ResetReport), ResetOutcome::Failed},
        {"10 D1 5A*6", {0x10, 0xD1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, ResetOutcome::Failed},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Rig rig;
        rig.frame->ChangeSettings([&](FrameSettings& s) { s.answerEveryRead = c.reply; });
        CHECK(RunCalibrationReset(*rig.device, rig.clock, rig.stop) == c.outcome);
    }
}

// --- Device-information query ---------------------------------------------------------------------

TEST_CASE("info: the reply becomes the 24-character string") {
    Rig rig;
    const std::optional<std::u16string> text = RunDeviceInfoQuery(*rig.device, rig.clock, rig.stop);
    REQUIRE(text);
    // The expected text comes from the helper InformationString; the next test spells out the
    // characters by hand.
    CHECK(*text == InformationString(DefaultInfoReply()));
    CHECK(TraceOf(*rig.frame) == Join({Sent(0, InfoQueryReport), Got(200, DefaultInfoReply())}));
}

TEST_CASE("info: 00 FF FF FF and twenty 00s is accepted; zeros are characters") {
    Rig rig;
    // Byte 0 is 00 instead of 10, so this also shows that the information reply, unlike the
    // probe's, may start with zero.
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.infoReply = Long({0x00, 0xFF, 0xFF, 0xFF}); });
    const std::optional<std::u16string> text = RunDeviceInfoQuery(*rig.device, rig.clock, rig.stop);
    REQUIRE(text);
    CHECK(text->size() == 24);
    CHECK((*text)[0] == u'\0');
    // The length 4 is needed because the literal starts with a zero, where the constructor without
    // a length would stop and give an empty string. Each byte becomes the character of the same
    // value, FF giving U+00FF, and 4 + 20 makes 24.
    CHECK(*text == std::u16string(u"\0\u00FF\u00FF\u00FF", 4) + std::u16string(20, u'\0'));
}

TEST_CASE("info: byte 1 FE is not accepted; the frame goes again and waits 200 ms") {
    Rig rig;
    const Report24 bad = Long({0x10, 0xFE, 0xFF, 0xFF, 0x00, 0x01});
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.infoReply = bad; });
    // The setting changes at 100, yet the read at 200 still brings `bad`: the simulated frame
    // settles its reply when the query arrives. The query resent at 200 is the first to meet the
    // new setting, and its reply is read at 400.
    rig.clock.At(100, [&] { rig.frame->ChangeSettings([&](FrameSettings& s) { s.infoReply = DefaultInfoReply(); }); });
    REQUIRE(RunDeviceInfoQuery(*rig.device, rig.clock, rig.stop));
    CHECK(TraceOf(*rig.frame) ==
          Join({Sent(0, InfoQueryReport), Got(200, bad), Sent(200, InfoQueryReport), Got(400, DefaultInfoReply())}));
}

TEST_CASE("info: a device that never answers: 7 sends, 6 reads, about 1.4 s, nothing delivered") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.infoReply = std::nullopt; });
    CHECK_FALSE(RunDeviceInfoQuery(*rig.device, rig.clock, rig.stop));
    CHECK(TraceOf(*rig.frame) == Retries(InfoQueryReport, IdleReply<24>(), 6, 200));
    // Seven sends with 200 ms after each: 7 * 200 = 1400, the last pause again without a read.
    CHECK(rig.clock.NowMs() == 1400);
}

TEST_CASE("info: stop ends the query at its next flag test") {
    Rig rig;
    rig.frame->ChangeSettings([&](FrameSettings& s) { s.infoReply = std::nullopt; });
    // 500 falls in the pause after the third send at 400. That pause still runs to 600, where the
    // flag is tested before the third read, leaving three sends and two reads.
    rig.clock.At(500, [&] { rig.stop = true; });
    CHECK_FALSE(RunDeviceInfoQuery(*rig.device, rig.clock, rig.stop));
    CHECK(TraceOf(*rig.frame) == Retries(InfoQueryReport, IdleReply<24>(), 2, 200));
    CHECK(rig.clock.NowMs() == 600);
}

// --- Exit command ---------------------------------------------------------------------------------

TEST_CASE("exit: three exit reports 10 ms apart, 10 ms after the third, no read") {
    Rig rig;
    // The exit command takes no stop flag, so setting one cannot cut the three sends short.
    SendExitCommand(*rig.device, rig.clock);
    CHECK(TraceOf(*rig.frame) == Join({Sent(0, ExitReport), Sent(10, ExitReport), Sent(20, ExitReport)}));
    // The third send is at 20 and its pause ends at 30, so the call returns only after the last
    // report has had its 10 ms too.
    CHECK(rig.clock.NowMs() == 30);
}
