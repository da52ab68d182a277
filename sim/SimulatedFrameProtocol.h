// What the simulated frame answers. What a read returns is decided by the last report that reached it:
//   nothing yet / exit / unknown command  the idle report 10 00 00 ...
//   probe          the probe reply (10 FF FF ..., byte 16 the value), or idle when told not to answer
//   info query     the configured 24 bytes, or idle when told not to answer
//   reset          10 F1 5A 5A 5A 5A 5A 5A, the same with 00 last, or idle (ResetBehaviour)
//   start Cn       idle for the first k reads after the point's first start report, then the start report
//                  itself once (the echo), then the point's status (EchoBehaviour)
//   status Dn      the point's status: captured 10 Dn 5A 5A 5A 5A 5A 00, otherwise 10 Dn 00 00 00 00 00 00
// A point is captured according to its AckBehaviour. Two test modes override the protocol: every read
// returning the last report written, and every read returning given bytes.
//
// No lock of its own: SimulatedFrame calls it under its lock, and a test may drive it alone.
#pragma once

#include "FrameSettings.h"
#include "Reports.h"

#include <array>
#include <cstdint>
#include <vector>

class SimulatedFrameProtocol {
public:
    using Bytes = std::vector<uint8_t>;

    // A report that reached the frame.
    void Receive(const Bytes& report, const FrameSettings& settings);
    // What a successful read returns now, at its own length (the caller cuts or pads it to the read's);
    // a read may move the point on (the echo is given once).
    Bytes Reply(const FrameSettings& settings);
    // Everything the reports built up, as an unplug or a replug forgets it.
    void Forget();
    bool IsPointCaptured(int point) const;

private:
    enum class ReplyKind { Idle, Fixed, PointStart, PointStatus };

    struct PointProgress {
        int point = 0;  // 0: no point started
        Report8 startReport{};
        unsigned idleReads = 0;  // reads answered idle while the echo is held back
        bool echoDelivered = false;
        unsigned statusReports = 0;
    };

    void EvaluateCapture(int point, const FrameSettings& settings);
    Bytes StatusReply(int point) const;

    ReplyKind m_replyKind = ReplyKind::Idle;
    Bytes m_fixedReply;
    int m_statusPoint = 0;
    PointProgress m_progress;
    std::array<bool, kPointCount + 1> m_captured{};  // indexed by point 1..4
    Bytes m_lastWritten;
};
