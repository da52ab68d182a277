// The wire format: the frames' bytes, and tables of accepted and rejected replies.
#include "Reports.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

// A 24-byte reply from its leading bytes, the rest 00, and optionally byte 16.
Report24 Long(std::initializer_list<uint8_t> head) {
    // The braces set all 24 bytes to 0. Without them the bytes after `head` would be
    // indeterminate, and comparing whole reports would mean nothing.
    Report24 frame{};
    // Copies without a bound, so `head` may hold at most 24 bytes. Callers that need a byte
    // further back, such as 16 or 23, set it by index afterwards.
    std::copy(head.begin(), head.end(), frame.begin());
    return frame;
}

}  // namespace

// Whole reports are compared, so the padding counts too: the 24-byte reports end in zeros, the
// reset report ends in A5 and the exit report in 00.
TEST_CASE("reports sent have the bytes the frame expects") {
    CHECK(ProbeReport == Long({0x10, 0x8C, 0x8D, 0x00}));
    CHECK(InfoQueryReport == Long({0x10, 0xFA, 0xFB, 0xFC}));
    CHECK(ResetReport == Report8{0x10, 0xF1, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5});
    CHECK(ExitReport == Report8{0x10, 0xE0, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x00});

    // Written out byte by byte rather than computed, so that the test does not repeat the rule it
    // checks. Only byte 1 varies: C0 plus the point for the start report, D0 plus the point for
    // the status report.
    const std::vector<std::pair<Report8, Report8>> points{
        {{0x10, 0xC1, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x00}, {0x10, 0xD1, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x00}},
        {{0x10, 0xC2, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x00}, {0x10, 0xD2, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x00}},
        {{0x10, 0xC3, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x00}, {0x10, 0xD3, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x00}},
        {{0x10, 0xC4, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x00}, {0x10, 0xD4, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x00}},
    };
    for (int point = 1; point <= 4; ++point) {
        CAPTURE(point);
        // Points count from 1 and the table from 0, hence the - 1: point 4 is compared with entry
        // 3, C4 and D4.
        CHECK(PointStartReport(point) == points[point - 1].first);
        CHECK(PointStatusReport(point) == points[point - 1].second);
    }
}

// Repeats the constants as plain numbers, so that changing one of them in the header fails here
// until it is changed in both places.
TEST_CASE("protocol numbers") {
    CHECK(kExchangePauseMs == 200);
    CHECK(kExitPauseMs == 10);
    CHECK(kExitSendCount == 3);
    CHECK(kMaxFailedReads == 6);
}

// A buffer that a read leaves untouched must not pass for an answer from the frame. Its zeros
// after byte 0 ensure that, since each reply test wants other values there, and this test has to
// hold for any reply test added later.
TEST_CASE("a fresh receive buffer is 10 followed by zeros, and passes no reply test") {
    const Report8 short8 = FreshReceiveBuffer<8>();
    const Report24 long24 = FreshReceiveBuffer<24>();
    CHECK(short8 == Report8{0x10, 0, 0, 0, 0, 0, 0, 0});
    CHECK(long24 == Long({0x10}));
    CHECK_FALSE(IsProbeReply(long24));
    CHECK_FALSE(IsInfoReply(long24));
    CHECK_FALSE(IsResetAck(short8));
    CHECK_FALSE(IsPointAck(short8));
    for (int point = 1; point <= 4; ++point) CHECK_FALSE(IsPointEcho(short8, PointStartReport(point)));
}

TEST_CASE("probe replies") {
    struct Case {
        std::string name;
        Report24 reply;
        bool accepted;
    };
    // Fills bytes 3, 4 and the last one, 23, with values unlike the zeros of the first row, to
    // show that the test looks at the first three bytes only.
    Report24 anyOtherBytes = Long({0x10, 0xFF, 0xFF, 0x12, 0x34});
    anyOtherBytes[23] = 0x99;
    const std::vector<Case> cases{
        {"10 FF FF then 00s", Long({0x10, 0xFF, 0xFF}), true},
        {"10 FF FF, other bytes ignored", anyOtherBytes, true},
        {"11 FF FF: byte 0 is compared", Long({0x11, 0xFF, 0xFF}), false},
        {"00 FF FF", Long({0x00, 0xFF, 0xFF}), false},
        {"10 FF FE", Long({0x10, 0xFF, 0xFE}), false},
        {"10 FE FF", Long({0x10, 0xFE, 0xFF}), false},
        {"the probe report itself", ProbeReport, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(IsProbeReply(c.reply) == c.accepted);
    }
}

// The value has to come out as 0 to 255. Read as a signed byte, FF would be -1 and C8 would be
// -56, so both are tried along with 0.
TEST_CASE("the probe value is byte 16, unsigned") {
    Report24 reply = Long({0x10, 0xFF, 0xFF});
    CHECK(ProbeValue(reply) == 0);
    reply[16] = 0xFF;
    CHECK(ProbeValue(reply) == 255);
    reply[16] = 0xC8;
    CHECK(ProbeValue(reply) == 200);
}

TEST_CASE("information replies") {
    struct Case {
        std::string name;
        Report24 reply;
        bool accepted;
    };
    // Byte 3 separates the two kinds of reply: 10 FF FF 00 is accepted as a probe reply in the
    // table above and refused here. Byte 0 is treated the other way round: the probe test compares
    // it, this one does not.
    const std::vector<Case> cases{
        {"10 FF FF FF", Long({0x10, 0xFF, 0xFF, 0xFF}), true},
        {"00 FF FF FF: byte 0 not compared", Long({0x00, 0xFF, 0xFF, 0xFF}), true},
        {"7E FF FF FF 01 02", Long({0x7E, 0xFF, 0xFF, 0xFF, 0x01, 0x02}), true},
        {"byte 1 FE", Long({0x10, 0xFE, 0xFF, 0xFF}), false},
        {"byte 2 FE", Long({0x10, 0xFF, 0xFE, 0xFF}), false},
        {"byte 3 FE", Long({0x10, 0xFF, 0xFF, 0xFE}), false},
        {"a probe reply", Long({0x10, 0xFF, 0xFF, 0x00}), false},
        {"the query report itself", InfoQueryReport, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(IsInfoReply(c.reply) == c.accepted);
    }
}

TEST_CASE("reset acknowledgements") {
    struct Case {
        std::string name;
        Report8 reply;
        bool accepted;
    };
    // Most refused rows differ from the accepted one in a single byte. Byte 7 has two rows, 00 and
    // A5, the values that reports sent to the frame have there. The point acknowledgement fails
    // through byte 1 alone, D1 instead of F1.
    const std::vector<Case> cases{
        {"10 F1 5A*6", {0x10, 0xF1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, true},
        {"00 F1 5A*6: byte 0 not compared", {0x00, 0xF1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, true},
        {"byte 7 00: byte 7 must be 5A", {0x10, 0xF1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x00}, false},
        {"byte 7 A5", {0x10, 0xF1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0xA5}, false},
        {"byte 2 A5", {0x10, 0xF1, 0xA5, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, false},
        {"byte 1 F0", {0x10, 0xF0, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, false},
        {"a point acknowledgement", {0x10, 0xD1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}, false},
        {"the reset report itself", ResetReport, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(IsResetAck(c.reply) == c.accepted);
    }
}

TEST_CASE("point echoes: all 8 bytes compared with the start report") {
    // 10 C1 A5 A5 A5 A5 A5 00. The rows below change byte 0, byte 7, the A5 bytes, or byte 1: the
    // status report has D1 there, and the start report of point 2 has C2.
    const Report8 start1 = PointStartReport(1);
    struct Case {
        std::string name;
        Report8 reply;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"the start report", start1, true},
        {"byte 7 01", {0x10, 0xC1, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x01}, false},
        {"byte 0 00", {0x00, 0xC1, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0x00}, false},
        {"an acknowledgement", {0x10, 0xC1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x00}, false},
        {"the status report", PointStatusReport(1), false},
        {"the start report of point 2", PointStartReport(2), false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(IsPointEcho(c.reply, start1) == c.accepted);
    }
}

TEST_CASE("point acknowledgements: bytes 2..6 only") {
    struct Case {
        std::string name;
        Report8 reply;
        bool accepted;
    };
    // Bytes 2 and 6 are the two ends of the compared range, so each gets a row with A5 in it. The
    // echo row keeps the two answers to a start report apart: an echo has A5 where an
    // acknowledgement has 5A, so neither passes the other's test.
    const std::vector<Case> cases{
        {"10 C1 5A*5 FF: bytes 0, 1, 7 ignored", {0x10, 0xC1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0xFF}, true},
        {"10 D1 5A*5 00", {0x10, 0xD1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x00}, true},
        {"00 00 5A*5 00", {0x00, 0x00, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x00}, true},
        {"byte 2 A5", {0x10, 0xD1, 0xA5, 0x5A, 0x5A, 0x5A, 0x5A, 0x00}, false},
        {"byte 6 A5", {0x10, 0xD1, 0x5A, 0x5A, 0x5A, 0x5A, 0xA5, 0x00}, false},
        {"the echo (A5 in 2..6)", PointStartReport(1), false},
        {"the status report", PointStatusReport(4), false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(IsPointAck(c.reply) == c.accepted);
    }
}

TEST_CASE("the information string: 24 characters, zero-extended, zeros kept") {
    const std::u16string zeros = InformationString(Long({0x00, 0xFF, 0xFF, 0xFF}));
    // A REQUIRE, because the lines below index up to 23 and a shorter string would be read past
    // its end. The size also shows that the zeros are kept: a conversion that stopped at the first
    // zero would give an empty string here, as byte 0 is 00.
    REQUIRE(zeros.size() == 24);
    CHECK(zeros[0] == u'\0');
    CHECK(zeros[1] == u'\u00FF');
    CHECK(zeros[2] == u'\u00FF');
    CHECK(zeros[3] == u'\u00FF');
    for (size_t i = 4; i < 24; ++i) CHECK(zeros[i] == u'\0');

    Report24 reply{};
    for (size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(0xE8 + i);  // E8..FF: every byte above 7F
    const std::u16string high = InformationString(reply);
    REQUIRE(high.size() == 24);
    // Bytes above 7F are where a signed conversion goes wrong: E8 would become FFE8 instead of
    // 00E8. The cast makes the check compare, and print on failure, plain numbers instead of
    // characters.
    for (size_t i = 0; i < reply.size(); ++i) CHECK(static_cast<unsigned>(high[i]) == 0xE8u + i);
}
