// The wire format of the touch frame, in one place: every report the program sends, every
// reply it accepts, the bytes it takes out of replies, and the protocol's pauses and counts.
// Byte values are hexadecimal; byte 0 of every report is the report id.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

using Report8 = std::array<uint8_t, 8>;
using Report24 = std::array<uint8_t, 24>;

// --- Report layout -------------------------------------------------------------------------
inline constexpr uint8_t kReportId = 0x10;       // the one feature report id, 8 and 24 bytes long
inline constexpr size_t kShortReportLength = 8;  // reset, exit and point reports and their replies
inline constexpr size_t kLongReportLength = 24;  // probe and information reports and their replies
inline constexpr uint8_t kFiller = 0xA5;         // bytes 2..6 of the 8-byte reports (and 7 of the reset)
inline constexpr uint8_t kAck = 0x5A;            // acknowledgement byte of the reset and point replies
inline constexpr uint8_t kReplyMarker = 0xFF;    // marker bytes of the probe and information replies

// --- Command codes (byte 1, and the bytes that follow it in the 24-byte reports) ---------------------
inline constexpr uint8_t kCmdProbe = 0x8C;
inline constexpr uint8_t kCmdProbeArg = 0x8D;  // byte 2 of the probe report
inline constexpr uint8_t kCmdInfo = 0xFA;
inline constexpr uint8_t kCmdInfoArg1 = 0xFB;  // byte 2 of the information report
inline constexpr uint8_t kCmdInfoArg2 = 0xFC;  // byte 3 of the information report
inline constexpr uint8_t kCmdReset = 0xF1;
inline constexpr uint8_t kCmdExit = 0xE0;
inline constexpr uint8_t kCmdPointStartBase = 0xC0;   // + point number 1..4
inline constexpr uint8_t kCmdPointStatusBase = 0xD0;  // + point number 1..4

// --- Points -----------------------------------------------------------------------------------
inline constexpr int kFirstPoint = 1;
inline constexpr int kPointCount = 4;

// --- Positions inside replies -------------------------------------------------------------------
inline constexpr size_t kCommandIndex = 1;      // byte 1: command code
inline constexpr size_t kProbeValueIndex = 16;  // probe reply: the value the probe reports
inline constexpr size_t kAckFirstIndex = 2;     // point reply: bytes 2..6 carry the acknowledgement
inline constexpr size_t kAckLastIndex = 6;
inline constexpr size_t kInfoMarkerFirst = 1;  // information reply: bytes 1..3 are FF FF FF
inline constexpr size_t kInfoMarkerLast = 3;

// --- Pacing -----------------------------------------------------------------------------------
inline constexpr unsigned kExchangePauseMs = 200;  // after a send in the probe, reset, query, points
inline constexpr unsigned kExitPauseMs = 10;       // after each exit report
inline constexpr int kExitSendCount = 3;           // exit reports per exit command
inline constexpr int kMaxFailedReads = 6;          // reads of the probe, reset and query: 6 reads, 7 sends

// --- Reports sent -------------------------------------------------------------------------------
inline constexpr Report24 ProbeReport{kReportId, kCmdProbe, kCmdProbeArg};
inline constexpr Report24 InfoQueryReport{kReportId, kCmdInfo, kCmdInfoArg1, kCmdInfoArg2};
// The only report with six filler bytes: byte 7 is A5 too.
inline constexpr Report8 ResetReport{kReportId, kCmdReset, kFiller, kFiller, kFiller, kFiller, kFiller, kFiller};
inline constexpr Report8 ExitReport{kReportId, kCmdExit, kFiller, kFiller, kFiller, kFiller, kFiller, 0x00};

constexpr bool IsValidPoint(int point) { return point >= kFirstPoint && point < kFirstPoint + kPointCount; }

// Byte 1 of the point reports. Precondition: point is 1..4.
constexpr uint8_t PointStartCode(int point) {
    assert(IsValidPoint(point));
    return static_cast<uint8_t>(kCmdPointStartBase + point);
}
constexpr uint8_t PointStatusCode(int point) {
    assert(IsValidPoint(point));
    return static_cast<uint8_t>(kCmdPointStatusBase + point);
}

// 10 Cn A5 A5 A5 A5 A5 00 and 10 Dn A5 A5 A5 A5 A5 00. Precondition: point is 1..4.
constexpr Report8 PointStartReport(int point) {
    return Report8{kReportId, PointStartCode(point), kFiller, kFiller, kFiller, kFiller, kFiller, 0x00};
}
constexpr Report8 PointStatusReport(int point) {
    return Report8{kReportId, PointStatusCode(point), kFiller, kFiller, kFiller, kFiller, kFiller, 0x00};
}

// A receive buffer as an exchange prepares it before its first read: byte 0 is the report id and every
// other byte is 0, so that a failed first read never passes a comparison (no accepted reply is all
// zeros after byte 0).
template <size_t N>
constexpr std::array<uint8_t, N> FreshReceiveBuffer() {
    std::array<uint8_t, N> buffer{};
    buffer[0] = kReportId;
    return buffer;
}

// --- Replies accepted (only the listed bytes are compared) ---------------------------------------
// 10 FF FF: the only reply whose byte 0 is compared.
bool IsProbeReply(const Report24& reply);
// bytes 1..3 = FF FF FF; byte 0 not compared.
bool IsInfoReply(const Report24& reply);
// bytes 1..7 = F1 5A 5A 5A 5A 5A 5A; byte 0 not compared.
bool IsResetAck(const Report8& reply);
// all 8 bytes equal to the start report last sent.
bool IsPointEcho(const Report8& reply, const Report8& start);
// bytes 2..6 = 5A; bytes 0, 1 and 7 not compared.
bool IsPointAck(const Report8& reply);

// --- Values taken out of replies ------------------------------------------------------------------
// Byte 16 of an accepted probe reply, unsigned (0..255).
uint8_t ProbeValue(const Report24& reply);
// Exactly 24 UTF-16 characters, character i = reply byte i zero-extended; zero bytes are kept.
std::u16string InformationString(const Report24& reply);
