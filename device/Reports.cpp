/*
 * Recognises replies by comparing fixed byte positions and extracts values from them. The
 * extractors check nothing themselves, so a reply has to be accepted before its value means
 * anything.
 */
#include "Reports.h"

#include <algorithm>

namespace {

template <size_t N>
bool AllEqual(const std::array<uint8_t, N>& bytes, size_t first, size_t last, uint8_t value) {
    // Both bounds are inclusive, hence the + 1: first 2 and last 6 compare five bytes.
    return std::all_of(bytes.begin() + first, bytes.begin() + last + 1, [value](uint8_t b) { return b == value; });
}

}  // namespace

bool IsProbeReply(const Report24& reply) {
    return reply[0] == kReportId && reply[1] == kReplyMarker && reply[2] == kReplyMarker;
}

bool IsInfoReply(const Report24& reply) { return AllEqual(reply, kInfoMarkerFirst, kInfoMarkerLast, kReplyMarker); }

bool IsResetAck(const Report8& reply) {
    // The last index is 7 here, so byte 7 must be an acknowledgement byte as well, unlike in a
    // point reply.
    return reply[kCommandIndex] == kCmdReset && AllEqual(reply, kAckFirstIndex, reply.size() - 1, kAck);
}

bool IsPointEcho(const Report8& reply, const Report8& start) { return reply == start; }

bool IsPointAck(const Report8& reply) { return AllEqual(reply, kAckFirstIndex, kAckLastIndex, kAck); }

uint8_t ProbeValue(const Report24& reply) { return reply[kProbeValueIndex]; }

std::u16string InformationString(const Report24& reply) {
    std::u16string text;
    text.reserve(reply.size());
    for (uint8_t byte : reply)
        text.push_back(static_cast<char16_t>(byte));  // uint8_t: zero-extended, never sign-extended
    return text;
}
