/*
 * Acts as a small state machine: Receive picks the kind of reply from the last report, and Reply
 * builds what each following read gets. One point at a time is in progress: its start report opens
 * it, idle reads are counted until the echo is handed out, and only after that can EvaluateCapture
 * mark it captured. Captures of earlier points are kept while another point is started. Settings
 * come in with each call, but a fixed reply is settled when its report arrives.
 */
#include "SimulatedFrameProtocol.h"

#include <algorithm>

namespace {

using Bytes = SimulatedFrameProtocol::Bytes;

Bytes IdleReport() {
    Bytes report(kLongReportLength, 0x00);
    report[0] = kReportId;
    return report;
}

template <size_t N>
Bytes ToBytes(const std::array<uint8_t, N>& report) {
    return Bytes(report.begin(), report.end());
}

int PointOf(uint8_t code, uint8_t base) {
    // The subtraction is done in int, so a code below the base turns negative instead of wrapping
    // round to a large number.
    const int point = code - base;
    return IsValidPoint(point) ? point : 0;
}

}  // namespace

// The range test comes first because it guards the array index.
bool SimulatedFrameProtocol::IsPointCaptured(int point) const { return IsValidPoint(point) && m_captured[point]; }

void SimulatedFrameProtocol::Forget() {
    m_replyKind = ReplyKind::Idle;
    m_fixedReply.clear();
    m_statusPoint = 0;
    m_progress = PointProgress{};
    m_captured.fill(false);
    m_lastWritten.clear();
}

void SimulatedFrameProtocol::Receive(const Bytes& report, const FrameSettings& settings) {
    // Stored before the check below, so the mode that returns the last report also returns one the
    // protocol ignores.
    m_lastWritten = report;
    if (report.size() < 2 || report[0] != kReportId) return;  // not report 10: ignored
    const uint8_t code = report[kCommandIndex];
    const auto setFixed = [this](const std::optional<Report24>& reply) {
        m_replyKind = reply ? ReplyKind::Fixed : ReplyKind::Idle;
        m_fixedReply = reply ? ToBytes(*reply) : Bytes{};
    };

    if (code == kCmdProbe && report.size() > 2 && report[2] == kCmdProbeArg) {
        setFixed(settings.probeReply);
    } else if (code == kCmdInfo && report.size() > 3 && report[2] == kCmdInfoArg1 && report[3] == kCmdInfoArg2) {
        setFixed(settings.infoReply);
    } else if (code == kCmdReset) {
        // Captures and progress are dropped even when the settings hold back the acknowledgement.
        m_captured.fill(false);
        m_progress = PointProgress{};
        if (settings.reset == ResetBehaviour::Never) {
            m_replyKind = ReplyKind::Idle;
        } else {
            Report8 ack{kReportId, kCmdReset, kAck, kAck, kAck, kAck, kAck, kAck};
            if (settings.reset == ResetBehaviour::WrongLastByte) ack.back() = 0x00;
            m_replyKind = ReplyKind::Fixed;
            m_fixedReply = ToBytes(ack);
        }
    } else if (const int point = PointOf(code, kCmdPointStartBase); point != 0) {
        Report8 start{};
        // A start report shorter than eight bytes is filled up with zeros, a longer one cut, so
        // that repeats compare equal.
        std::copy_n(report.begin(), std::min(report.size(), start.size()), start.begin());
        const bool sameStartAgain = m_replyKind == ReplyKind::PointStart && m_progress.point == point &&
                                    !m_progress.echoDelivered && m_progress.startReport == start;
        // An identical start sent again before the echo keeps the idle count; otherwise a caller
        // that resends before every read might never see the echo. A different start, or one after
        // the echo, begins afresh and clears the point's capture.
        if (!sameStartAgain) {
            m_progress = PointProgress{point, start, 0, false, 0};
            m_captured[point] = false;
        }
        m_replyKind = ReplyKind::PointStart;
    } else if (const int statusPoint = PointOf(code, kCmdPointStatusBase); statusPoint != 0) {
        // Counted before the evaluation, so the current report is included: with ack.statusReports
        // at 2, the second status report after the echo captures the point.
        if (m_progress.point == statusPoint && m_progress.echoDelivered) ++m_progress.statusReports;
        m_replyKind = ReplyKind::PointStatus;
        m_statusPoint = statusPoint;
        EvaluateCapture(statusPoint, settings);
    } else {
        // Exit, and anything the report does not know: leave the point, answer idle.
        m_replyKind = ReplyKind::Idle;
        // Only the progress is dropped; points already captured stay so.
        m_progress = PointProgress{};
    }
}

Bytes SimulatedFrameProtocol::Reply(const FrameSettings& settings) {
    // Both test modes return before the switch, so their reads use up neither idle reads nor the
    // echo.
    if (settings.answerEveryRead) return *settings.answerEveryRead;
    if (settings.returnLastWritten) return m_lastWritten.empty() ? IdleReport() : m_lastWritten;
    switch (m_replyKind) {
    case ReplyKind::Idle: break;
    case ReplyKind::Fixed: return m_fixedReply;
    case ReplyKind::PointStart: {
        const int point = m_progress.point;
        if (m_progress.echoDelivered) {
            EvaluateCapture(point, settings);
            return StatusReply(point);
        }
        const EchoBehaviour& echo = settings.echo[point];
        // With echo.reads at 2, the first two reads find counts 0 and 1 and answer idle; the third
        // gets the echo.
        if (echo.kind == EchoBehaviour::Kind::Never || m_progress.idleReads < echo.reads) {
            ++m_progress.idleReads;
            break;
        }
        m_progress.echoDelivered = true;
        return ToBytes(m_progress.startReport);
    }
    // Evaluated again at the read, since settings.touched may have changed after the status report
    // arrived.
    case ReplyKind::PointStatus: EvaluateCapture(m_statusPoint, settings); return StatusReply(m_statusPoint);
    }
    return IdleReport();
}

void SimulatedFrameProtocol::EvaluateCapture(int point, const FrameSettings& settings) {
    // A capture holds once made: lifting the touch does not undo it.
    if (point != m_progress.point || !m_progress.echoDelivered || m_captured[point]) return;
    const AckBehaviour& ack = settings.ack[point];
    switch (ack.kind) {
    case AckBehaviour::Kind::AfterStatusReports:
        m_captured[point] = m_progress.statusReports >= ack.statusReports;
        break;
    case AckBehaviour::Kind::WhenTouched: m_captured[point] = settings.touched; break;
    case AckBehaviour::Kind::Never: break;
    }
}

Bytes SimulatedFrameProtocol::StatusReply(int point) const {
    Bytes reply{kReportId, PointStatusCode(point), 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // The last index is inclusive while std::fill stops before its end, hence the added 1.
    if (m_captured[point]) std::fill(reply.begin() + kAckFirstIndex, reply.begin() + kAckLastIndex + 1, kAck);
    return reply;
}
