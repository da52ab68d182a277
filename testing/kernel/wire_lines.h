// The frame's traffic as the tests inside the virtual machine compare it: one line a feature call,
// "send[24] 10 F1 A5 ..." or "read[24] 10 F1 5A ...", trailing zeros left off, and "read failed".
#pragma once

#include "Reports.h"
#include "WireEvent.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::string Line(const WireEvent& event);

// How many of `lines` start with `prefix`.
size_t CountOf(const std::vector<std::string>& lines, const std::string& prefix);

// A report as the frame receives it, or a reply as the frame gives it: always its declared 24 bytes,
// the report's own bytes first.
template <size_t N>
std::string Padded(WireEvent::Kind kind, const std::array<uint8_t, N>& report) {
    std::vector<uint8_t> bytes(report.begin(), report.end());
    bytes.resize(kLongReportLength, 0x00);
    return Line(WireEvent{0, kind, 0, true, bytes});
}

template <size_t N>
std::string Sent(const std::array<uint8_t, N>& report) {
    return Padded(WireEvent::Kind::Send, report);
}

template <size_t N>
std::string Got(const std::array<uint8_t, N>& reply) {
    return Padded(WireEvent::Kind::Read, reply);
}
