// How the simulated frame behaves: what it answers, when it captures a point, which reads fail and how
// long a call takes. One value, changed as a whole under the frame's lock (SimulatedFrame::ChangeSettings).
#pragma once

#include "FrameBehaviour.h"
#include "Reports.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

inline constexpr uint8_t kDefaultProbeValue = 1;

// 10 FF FF 00 ..., byte 16 the value.
Report24 ProbeReplyWithValue(uint8_t value);
// 10 FF FF FF 00, CPU 1, hardware 2, 200 and 120 lamps, first lamps 0 0, firmware 10, date 20 13 05 09,
// extra 00 01 AB CD EF 10.
Report24 DefaultInfoReply();

struct FrameSettings {
    // Indexed by point 1..4; index 0 is not used.
    template <typename Behaviour>
    using PerPoint = std::array<Behaviour, kPointCount + 1>;

    FrameSettings();

    // Every point alike.
    void SetEcho(EchoBehaviour behaviour) { echo.fill(behaviour); }
    void SetAck(AckBehaviour behaviour) { ack.fill(behaviour); }

    std::optional<Report24> probeReply;  // any bytes; nullopt: never answers. Default: value 1
    std::optional<Report24> infoReply;   // any bytes, a bad reply too; nullopt: never answers
    ResetBehaviour reset = ResetBehaviour::Acknowledge;
    PerPoint<EchoBehaviour> echo;     // default: at once
    PerPoint<AckBehaviour> ack;       // default: when touched
    bool touched = false;             // a finger on the frame, for AckBehaviour::WhenTouched
    bool readsFail = false;           // every read fails
    bool writesFail = false;          // every send fails and reaches nothing
    std::set<uint64_t> failingReads;  // the reads that fail, counted from 1 over the live handles
    bool returnLastWritten = false;   // every read returns the last report written
    // Every successful read returns these bytes whatever was sent (cut or padded to the read's length);
    // wins over returnLastWritten. Nullopt: the protocol answers.
    std::optional<std::vector<uint8_t>> answerEveryRead;
    // How long each send and read takes (real time, before the frame acts on it or answers).
    std::chrono::milliseconds callDuration{0};
};
