// Helpers of the unit tests: the wire trace of a simulated frame as text lines, and a fast real clock
// for the tests where real threads are the point.
#pragma once

#include "Clock.h"
#include "SimulatedFrame.h"
#include "WireEvent.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// Bytes as hexadecimal pairs, trailing 00 bytes left off (the length is printed beside them).
inline std::string TrimmedHex(std::vector<uint8_t> bytes) {
    while (!bytes.empty() && bytes.back() == 0x00) bytes.pop_back();
    return FormatBytes(bytes);
}

// "<time> send[<length>] <bytes>", "<time> read[<length>] <bytes>", "<time> read failed",
// "<time> send(dead)[<length>] <bytes>" for a report sent on a handle of a removed device.
inline std::string TraceLine(const WireEvent& event) {
    const std::string time = std::to_string(event.timeMs);
    // Appended piece by piece: "[" + std::to_string(...) trips a false -Wrestrict warning in GCC 12.
    std::string length = "[";
    length += std::to_string(event.bytes.size());
    length += "] ";
    switch (event.kind) {
    case WireEvent::Kind::Send: return time + (event.ok ? " send" : " send(dead)") + length + TrimmedHex(event.bytes);
    case WireEvent::Kind::Read:
        return event.ok ? time + " read" + length + TrimmedHex(event.bytes) : time + " read failed";
    case WireEvent::Kind::Open: return time + " open #" + std::to_string(event.handle);
    case WireEvent::Kind::Close: return time + " close #" + std::to_string(event.handle);
    }
    return {};
}

inline std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The sends and reads the frame saw, one line each.
inline std::string TraceOf(const SimulatedFrame& frame) {
    std::vector<std::string> lines;
    for (const WireEvent& event : frame.Traffic()) lines.push_back(TraceLine(event));
    return Join(lines);
}

// The last `count` sends and reads, one line each: where an exchange stands.
inline std::string LatestTraceOf(const SimulatedFrame& frame, size_t count) {
    const std::vector<WireEvent> traffic = frame.Traffic();
    std::vector<std::string> lines;
    for (size_t i = traffic.size() - std::min(count, traffic.size()); i < traffic.size(); ++i)
        lines.push_back(TraceLine(traffic[i]));
    return Join(lines);
}

template <size_t N>
std::string Sent(uint64_t timeMs, const std::array<uint8_t, N>& frame) {
    return TraceLine(WireEvent{timeMs, WireEvent::Kind::Send, 0, true, {frame.begin(), frame.end()}});
}

template <size_t N>
std::string Got(uint64_t timeMs, const std::array<uint8_t, N>& reply) {
    return TraceLine(WireEvent{timeMs, WireEvent::Kind::Read, 0, true, {reply.begin(), reply.end()}});
}

inline std::string GotFailed(uint64_t timeMs) {
    return TraceLine(WireEvent{timeMs, WireEvent::Kind::Read, 0, false, {}});
}

inline size_t CountOf(const SimulatedFrame& frame, WireEvent::Kind kind) {
    size_t count = 0;
    for (const WireEvent& event : frame.Events()) count += event.kind == kind ? 1 : 0;
    return count;
}

template <size_t N>
std::array<uint8_t, N> IdleReply() {
    std::array<uint8_t, N> reply{};
    reply[0] = 0x10;
    return reply;
}

template <size_t N>
std::vector<uint8_t> ToVector(const std::array<uint8_t, N>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Real pauses, 50 times shorter: 200 ms become 4 ms. For tests of real concurrency only.
class FastRealClock final : public Clock {
public:
    void Pause(unsigned milliseconds) override {
        std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 20));
    }
};
