// What the simulated frame records: every handle opened and closed, every report sent to it and what
// every read returned, with the time of its time source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WireEvent {
    enum class Kind { Open, Close, Send, Read };

    uint64_t timeMs = 0;
    Kind kind = Kind::Send;
    unsigned handle = 0;  // which opened interface (1, 2, ... in order of opening)
    // Send: the report reached a live frame (false: a handle from before an unplug, unplugged now, a
    // buffer shorter than the declared report length, or a frame that refuses writes). Read: the read
    // succeeded (false: it failed, leaving junk in the buffer it was handed).
    bool ok = true;
    // Send: the bytes that reached the frame (cut to the declared report length), or the whole buffer
    // when nothing did. Read: the bytes returned (empty when it failed).
    std::vector<uint8_t> bytes;
    // Send and Read: the call began while another feature call on the same handle was still in flight.
    bool overlapped = false;

    friend bool operator==(const WireEvent&, const WireEvent&) = default;
};

// "10 C1 A5 A5 A5 A5 A5 00": bytes as upper-case hexadecimal pairs.
std::string FormatBytes(const std::vector<uint8_t>& bytes);
// One line: "<time> <open|close|send|read> #<handle> <bytes>", "failed"/"dead" for ok == false,
// "overlapped" for a call that overlapped another.
std::string Describe(const WireEvent& event);
// The event a Describe line stands for; nullopt for a line that is not one.
std::optional<WireEvent> ParseWireEvent(const std::string& line);
