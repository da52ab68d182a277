// The simulated frame's answers: each send and read as one call in flight, the system's rule for the
// declared length, and the protocol that decides what a read returns.
#include "SimulatedFrame.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes IdleReport() {
    Bytes report(kLongReportLength, 0x00);
    report[0] = kReportId;
    return report;
}

// What a failed read leaves in the buffer it was handed.
void LeaveJunk(uint8_t* buffer, size_t length) {
    constexpr uint8_t kJunk = 0xCC;
    std::fill_n(buffer, length, kJunk);
}

template <size_t N>
Bytes ToBytes(const std::array<uint8_t, N>& report) {
    return Bytes(report.begin(), report.end());
}

int PointOf(uint8_t code, uint8_t base) {
    const int point = code - base;
    return IsValidPoint(point) ? point : 0;
}

}  // namespace

// --- Calls --------------------------------------------------------------------------------------------

SimulatedFrame::CallInFlight::CallInFlight(SimulatedFrame& frame, unsigned handle) : m_frame(frame), m_handle(handle) {
    std::chrono::milliseconds duration;
    {
        std::lock_guard guard(m_frame.m_mutex);
        m_overlapped = m_frame.m_callsInFlight[m_handle]++ > 0;
        duration = m_frame.m_callDuration;
    }
    // Outside the lock: other calls must be able to begin meanwhile, or no overlap could ever be seen.
    if (duration.count() > 0) std::this_thread::sleep_for(duration);
}

SimulatedFrame::CallInFlight::~CallInFlight() {
    std::lock_guard guard(m_frame.m_mutex);
    if (--m_frame.m_callsInFlight[m_handle] == 0) m_frame.m_callsInFlight.erase(m_handle);
}

bool SimulatedFrame::IsPointCaptured(int point) const {
    std::lock_guard guard(m_mutex);
    return IsValidPoint(point) && m_captured[point];
}

bool SimulatedFrame::Write(const Connection& connection, const uint8_t* report, size_t length) {
    if (!connection.dataChannel) return false;  // the other collections carry no feature report 10
    const CallInFlight call(*this, connection.handle);
    WireEvent event;
    {
        std::lock_guard guard(m_mutex);
        const size_t delivered = DeliveredLengthLocked(length);
        Bytes bytes(report, report + (delivered != 0 ? delivered : length));
        const bool reached = IsLiveLocked(connection) && delivered != 0 && !m_writesFail;
        if (reached) {
            m_lastWritten = bytes;
            HandleCommandLocked(bytes);
        }
        event = RecordLocked(WireEvent::Kind::Send, connection.handle, reached, std::move(bytes), call.Overlapped());
    }
    Notify(event);
    return event.ok;
}

bool SimulatedFrame::Read(const Connection& connection, uint8_t* buffer, size_t length) {
    if (!connection.dataChannel) {
        LeaveJunk(buffer, length);
        return false;
    }
    const CallInFlight call(*this, connection.handle);
    WireEvent event;
    {
        std::lock_guard guard(m_mutex);
        const bool live = IsLiveLocked(connection);
        const size_t delivered = DeliveredLengthLocked(length);
        bool ok = live;
        if (live) {
            const uint64_t ordinal = ++m_readCount;
            ok = delivered > 0 && buffer[0] == kReportId && !m_readsFail && m_failingReads.count(ordinal) == 0;
        }
        Bytes reply;
        if (ok) {
            if (m_answerEveryRead)
                reply = *m_answerEveryRead;
            else if (m_returnLastWritten)
                reply = m_lastWritten.empty() ? IdleReport() : m_lastWritten;
            else
                reply = CurrentReplyLocked();
            reply.resize(delivered, 0x00);
            std::copy(reply.begin(), reply.end(), buffer);
        } else {
            LeaveJunk(buffer, length);
        }
        event = RecordLocked(WireEvent::Kind::Read, connection.handle, ok, std::move(reply), call.Overlapped());
    }
    Notify(event);
    return event.ok;
}

size_t SimulatedFrame::DeliveredLengthLocked(size_t length) const {
    if (m_featureReportLength == 0) return length;
    return length < m_featureReportLength ? 0 : m_featureReportLength;
}

void SimulatedFrame::ResetProtocolLocked() {
    m_replyKind = ReplyKind::Idle;
    m_fixedReply.clear();
    m_statusPoint = 0;
    m_progress = PointProgress{};
    m_captured.fill(false);
    m_lastWritten.clear();
}

void SimulatedFrame::HandleCommandLocked(const Bytes& report) {
    if (report.size() < 2 || report[0] != kReportId) return;  // not report 10: ignored
    const uint8_t code = report[kCommandIndex];
    const auto setFixed = [this](const std::optional<Report24>& reply) {
        m_replyKind = reply ? ReplyKind::Fixed : ReplyKind::Idle;
        m_fixedReply = reply ? ToBytes(*reply) : Bytes{};
    };

    if (code == kCmdProbe && report.size() > 2 && report[2] == kCmdProbeArg) {
        setFixed(m_probeReply);
    } else if (code == kCmdInfo && report.size() > 3 && report[2] == kCmdInfoArg1 && report[3] == kCmdInfoArg2) {
        setFixed(m_infoReply);
    } else if (code == kCmdReset) {
        m_captured.fill(false);
        m_progress = PointProgress{};
        if (m_resetBehaviour == ResetBehaviour::Never) {
            m_replyKind = ReplyKind::Idle;
        } else {
            Report8 ack{kReportId, kCmdReset, kAck, kAck, kAck, kAck, kAck, kAck};
            if (m_resetBehaviour == ResetBehaviour::WrongLastByte) ack.back() = 0x00;
            m_replyKind = ReplyKind::Fixed;
            m_fixedReply = ToBytes(ack);
        }
    } else if (const int point = PointOf(code, kCmdPointStartBase); point != 0) {
        Report8 start{};
        std::copy_n(report.begin(), std::min(report.size(), start.size()), start.begin());
        const bool sameStartAgain = m_replyKind == ReplyKind::PointStart && m_progress.point == point &&
                                    !m_progress.echoDelivered && m_progress.startReport == start;
        if (!sameStartAgain) {
            m_progress = PointProgress{point, start, 0, false, 0};
            m_captured[point] = false;
        }
        m_replyKind = ReplyKind::PointStart;
    } else if (const int statusPoint = PointOf(code, kCmdPointStatusBase); statusPoint != 0) {
        if (m_progress.point == statusPoint && m_progress.echoDelivered) ++m_progress.statusReports;
        m_replyKind = ReplyKind::PointStatus;
        m_statusPoint = statusPoint;
        EvaluateCaptureLocked(statusPoint);
    } else {
        // Exit, and anything the report does not know: leave the point, answer idle.
        m_replyKind = ReplyKind::Idle;
        m_progress = PointProgress{};
    }
}

SimulatedFrame::Bytes SimulatedFrame::CurrentReplyLocked() {
    switch (m_replyKind) {
    case ReplyKind::Idle: break;
    case ReplyKind::Fixed: return m_fixedReply;
    case ReplyKind::PointStart: {
        const int point = m_progress.point;
        if (m_progress.echoDelivered) {
            EvaluateCaptureLocked(point);
            return StatusReplyLocked(point);
        }
        const EchoBehaviour& echo = m_echo[point];
        if (echo.kind == EchoBehaviour::Kind::Never || m_progress.idleReads < echo.reads) {
            ++m_progress.idleReads;
            break;
        }
        m_progress.echoDelivered = true;
        return ToBytes(m_progress.startReport);
    }
    case ReplyKind::PointStatus: EvaluateCaptureLocked(m_statusPoint); return StatusReplyLocked(m_statusPoint);
    }
    return IdleReport();
}

void SimulatedFrame::EvaluateCaptureLocked(int point) {
    if (point != m_progress.point || !m_progress.echoDelivered || m_captured[point]) return;
    const AckBehaviour& ack = m_ack[point];
    switch (ack.kind) {
    case AckBehaviour::Kind::AfterStatusReports:
        m_captured[point] = m_progress.statusReports >= ack.statusReports;
        break;
    case AckBehaviour::Kind::WhenTouched: m_captured[point] = m_touched; break;
    case AckBehaviour::Kind::Never: break;
    }
}

SimulatedFrame::Bytes SimulatedFrame::StatusReplyLocked(int point) const {
    Bytes reply{kReportId, PointStatusCode(point), 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    if (m_captured[point]) std::fill(reply.begin() + kAckFirstIndex, reply.begin() + kAckLastIndex + 1, kAck);
    return reply;
}
