#include "SimulatedFrame.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "Discovery.h"
#include "SimulatedInterface.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr HidUsage kMouseCollection{0x0001, 0x0002};
constexpr HidUsage kTouchScreenCollection{0x000D, 0x0004};
// Input reports of the pointer collections: a mouse's buttons and movement; ten touches of a touch screen.
constexpr uint16_t kMouseInputLength = 5;
constexpr uint16_t kTouchScreenInputLength = 64;

Bytes IdleReport()
{
    Bytes report(kLongReportLength, 0x00);
    report[0] = kReportId;
    return report;
}

template <size_t N>
Bytes ToBytes(const std::array<uint8_t, N>& frame)
{
    return Bytes(frame.begin(), frame.end());
}

int PointOf(uint8_t code, uint8_t base)
{
    const int point = code - base;
    return IsValidPoint(point) ? point : 0;
}

}  // namespace

// --- Creation and identity ------------------------------------------------------------------------

SimulatedFrame::SimulatedFrame(TimeSource now, uint16_t vendorId)
    : m_now(std::move(now)),
      m_vendorId(vendorId),
      m_collections(DefaultCollections()),
      m_probeReply(ProbeReplyWithValue(kDefaultProbeValue)),
      m_infoReply(DefaultInfoReply())
{
    m_echo.fill(EchoBehaviour::AtOnce());
    m_ack.fill(AckBehaviour::WhenTouched());
}

std::shared_ptr<SimulatedFrame> SimulatedFrame::Create(TimeSource now, uint16_t vendorId)
{
    if (!now) {
        const auto start = std::chrono::steady_clock::now();
        now = [start] {
            return static_cast<uint64_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                    .count());
        };
    }
    return std::shared_ptr<SimulatedFrame>(new SimulatedFrame(std::move(now), vendorId));
}

std::vector<SimulatedFrame::Collection> SimulatedFrame::DefaultCollections()
{
    return {{kMouseCollection, false, kMouseInputLength},
            {kTouchScreenCollection, true, kTouchScreenInputLength},
            {kFrameCollection, true, 0, 0, static_cast<uint16_t>(kLongReportLength)}};
}

Report24 SimulatedFrame::DefaultInfoReply()
{
    return Report24{kReportId, kReplyMarker, kReplyMarker, kReplyMarker, 0x00,
                   0x01, 0x02,                   // CPU type, hardware type
                   0x00, 0xC8, 0x00, 0x78,       // 200 lamps at the bottom, 120 on the left
                   0x00, 0x00,                   // first lamps
                   0x0A,                         // firmware
                   0x20, 0x13, 0x05, 0x09,       // date of production
                   0x00, 0x01, 0xAB, 0xCD, 0xEF, 0x10};
}

Report24 SimulatedFrame::ProbeReplyWithValue(uint8_t value)
{
    Report24 reply{kReportId, kReplyMarker, kReplyMarker};
    reply[kProbeValueIndex] = value;
    return reply;
}

std::vector<SimulatedFrame::Collection> SimulatedFrame::Collections() const
{
    std::lock_guard guard(m_mutex);
    return m_collections;
}

void SimulatedFrame::SetCollections(std::vector<Collection> collections)
{
    std::lock_guard guard(m_mutex);
    m_collections = std::move(collections);
}

void SimulatedFrame::SetFeatureReportLength(size_t length)
{
    std::lock_guard guard(m_mutex);
    m_featureReportLength = length;
}

size_t SimulatedFrame::FeatureReportLength() const
{
    std::lock_guard guard(m_mutex);
    return m_featureReportLength;
}

std::unique_ptr<HidInterface> SimulatedFrame::Open()
{
    const std::vector<Collection> collections = Collections();
    const bool hasVendorCollection = std::any_of(collections.begin(), collections.end(),
                                                 [](const Collection& c) { return c.usage == kFrameCollection; });
    if (!hasVendorCollection)
        return nullptr;
    std::optional<Connection> connection = Connect(kFrameCollection);
    if (!connection)
        return nullptr;
    return std::make_unique<SimulatedInterface>(shared_from_this(), *connection, kFrameCollection);
}

// --- Behaviour --------------------------------------------------------------------------------------

void SimulatedFrame::SetProbeValue(uint8_t value)
{
    SetProbeReply(ProbeReplyWithValue(value));
}

void SimulatedFrame::SetProbeReply(std::optional<Report24> reply)
{
    std::lock_guard guard(m_mutex);
    m_probeReply = reply;
}

void SimulatedFrame::SetInfoReply(std::optional<Report24> reply)
{
    std::lock_guard guard(m_mutex);
    m_infoReply = reply;
}

void SimulatedFrame::SetResetBehaviour(ResetBehaviour behaviour)
{
    std::lock_guard guard(m_mutex);
    m_resetBehaviour = behaviour;
}

void SimulatedFrame::SetEchoBehaviour(EchoBehaviour behaviour)
{
    std::lock_guard guard(m_mutex);
    m_echo.fill(behaviour);
}

void SimulatedFrame::SetEchoBehaviour(int point, EchoBehaviour behaviour)
{
    if (!IsValidPoint(point))
        return;
    std::lock_guard guard(m_mutex);
    m_echo[point] = behaviour;
}

void SimulatedFrame::SetAckBehaviour(AckBehaviour behaviour)
{
    std::lock_guard guard(m_mutex);
    m_ack.fill(behaviour);
}

void SimulatedFrame::SetAckBehaviour(int point, AckBehaviour behaviour)
{
    if (!IsValidPoint(point))
        return;
    std::lock_guard guard(m_mutex);
    m_ack[point] = behaviour;
}

void SimulatedFrame::SetTouched(bool touched)
{
    std::lock_guard guard(m_mutex);
    m_touched = touched;
}

void SimulatedFrame::SetReadsFail(bool fail)
{
    std::lock_guard guard(m_mutex);
    m_readsFail = fail;
}

void SimulatedFrame::FailRead(uint64_t ordinal)
{
    std::lock_guard guard(m_mutex);
    m_failingReads.insert(ordinal);
}

void SimulatedFrame::SetReturnLastWritten(bool on)
{
    std::lock_guard guard(m_mutex);
    m_returnLastWritten = on;
}

void SimulatedFrame::SetAnswerEveryRead(std::optional<std::vector<uint8_t>> answer)
{
    std::lock_guard guard(m_mutex);
    m_answerEveryRead = std::move(answer);
}

void SimulatedFrame::SetCallDuration(std::chrono::milliseconds duration)
{
    std::lock_guard guard(m_mutex);
    m_callDuration = duration;
}

void SimulatedFrame::Unplug()
{
    std::lock_guard guard(m_mutex);
    m_plugged = false;
    ResetProtocolLocked();
}

void SimulatedFrame::Plug()
{
    std::lock_guard guard(m_mutex);
    if (m_plugged)
        return;
    m_plugged = true;
    ++m_generation;
    ResetProtocolLocked();
}

// --- Observation ------------------------------------------------------------------------------------

bool SimulatedFrame::IsPlugged() const
{
    std::lock_guard guard(m_mutex);
    return m_plugged;
}

bool SimulatedFrame::IsPointCaptured(int point) const
{
    std::lock_guard guard(m_mutex);
    return IsValidPoint(point) && m_captured[point];
}

size_t SimulatedFrame::OpenHandleCount() const
{
    std::lock_guard guard(m_mutex);
    return m_openHandles;
}

std::vector<WireEvent> SimulatedFrame::Events() const
{
    std::lock_guard guard(m_mutex);
    return m_events;
}

std::vector<WireEvent> SimulatedFrame::Traffic() const
{
    std::vector<WireEvent> traffic = Events();
    std::erase_if(traffic, [](const WireEvent& e) {
        return e.kind != WireEvent::Kind::Send && e.kind != WireEvent::Kind::Read;
    });
    return traffic;
}

void SimulatedFrame::ClearEvents()
{
    std::lock_guard guard(m_mutex);
    m_events.clear();
}

void SimulatedFrame::SetObserver(std::function<void(const WireEvent&)> observer)
{
    std::lock_guard guard(m_mutex);
    m_observer = std::move(observer);
}

// --- Handles ----------------------------------------------------------------------------------------

std::optional<SimulatedFrame::Connection> SimulatedFrame::Connect(const HidUsage& collection)
{
    WireEvent event;
    Connection connection;
    {
        std::lock_guard guard(m_mutex);
        if (!m_plugged)
            return std::nullopt;
        connection = Connection{++m_nextHandle, m_generation, collection == kFrameCollection};
        ++m_openHandles;
        event = RecordLocked(WireEvent::Kind::Open, connection.handle, true, {});
    }
    Notify(event);
    return connection;
}

void SimulatedFrame::Disconnect(const Connection& connection)
{
    WireEvent event;
    {
        std::lock_guard guard(m_mutex);
        --m_openHandles;
        event = RecordLocked(WireEvent::Kind::Close, connection.handle, true, {});
    }
    Notify(event);
}

SimulatedFrame::CallInFlight::CallInFlight(SimulatedFrame& frame, unsigned handle) : m_frame(frame), m_handle(handle)
{
    std::chrono::milliseconds duration;
    {
        std::lock_guard guard(m_frame.m_mutex);
        m_overlapped = m_frame.m_callsInFlight[m_handle]++ > 0;
        duration = m_frame.m_callDuration;
    }
    // Outside the lock: other calls must be able to begin meanwhile, or no overlap could ever be seen.
    if (duration.count() > 0)
        std::this_thread::sleep_for(duration);
}

SimulatedFrame::CallInFlight::~CallInFlight()
{
    std::lock_guard guard(m_frame.m_mutex);
    if (--m_frame.m_callsInFlight[m_handle] == 0)
        m_frame.m_callsInFlight.erase(m_handle);
}

bool SimulatedFrame::IsLive(const Connection& connection) const
{
    std::lock_guard guard(m_mutex);
    return IsLiveLocked(connection);
}

bool SimulatedFrame::Write(const Connection& connection, const uint8_t* frame, size_t length)
{
    if (!connection.dataChannel)
        return false;  // the other collections carry no feature report 10
    const CallInFlight call(*this, connection.handle);
    WireEvent event;
    {
        std::lock_guard guard(m_mutex);
        const size_t delivered = DeliveredLengthLocked(length);
        Bytes bytes(frame, frame + (delivered != 0 ? delivered : length));
        const bool reached = IsLiveLocked(connection) && delivered != 0;
        if (reached) {
            m_lastWritten = bytes;
            HandleCommandLocked(bytes);
        }
        event = RecordLocked(WireEvent::Kind::Send, connection.handle, reached, std::move(bytes), call.Overlapped());
    }
    Notify(event);
    return event.ok;
}

bool SimulatedFrame::Read(const Connection& connection, uint8_t* buffer, size_t length)
{
    if (!connection.dataChannel)
        return false;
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
        }
        event = RecordLocked(WireEvent::Kind::Read, connection.handle, ok, std::move(reply), call.Overlapped());
    }
    Notify(event);
    return event.ok;
}

// --- The protocol (m_mutex held) ---------------------------------------------------------------------

bool SimulatedFrame::IsLiveLocked(const Connection& connection) const
{
    return m_plugged && connection.generation == m_generation;
}

size_t SimulatedFrame::DeliveredLengthLocked(size_t length) const
{
    if (m_featureReportLength == 0)
        return length;
    return length < m_featureReportLength ? 0 : m_featureReportLength;
}

void SimulatedFrame::ResetProtocolLocked()
{
    m_replyKind = ReplyKind::Idle;
    m_fixedReply.clear();
    m_statusPoint = 0;
    m_progress = PointProgress{};
    m_captured.fill(false);
    m_lastWritten.clear();
}

void SimulatedFrame::HandleCommandLocked(const Bytes& frame)
{
    if (frame.size() < 2 || frame[0] != kReportId)
        return;  // not report 10: ignored
    const uint8_t code = frame[kCommandIndex];
    const auto setFixed = [this](const std::optional<Report24>& reply) {
        m_replyKind = reply ? ReplyKind::Fixed : ReplyKind::Idle;
        m_fixedReply = reply ? ToBytes(*reply) : Bytes{};
    };

    if (code == kCmdProbe && frame.size() > 2 && frame[2] == kCmdProbeArg) {
        setFixed(m_probeReply);
    } else if (code == kCmdInfo && frame.size() > 3 && frame[2] == kCmdInfoArg1 && frame[3] == kCmdInfoArg2) {
        setFixed(m_infoReply);
    } else if (code == kCmdReset) {
        m_captured.fill(false);
        m_progress = PointProgress{};
        if (m_resetBehaviour == ResetBehaviour::Never) {
            m_replyKind = ReplyKind::Idle;
        } else {
            Report8 ack{kReportId, kCmdReset, kAck, kAck, kAck, kAck, kAck, kAck};
            if (m_resetBehaviour == ResetBehaviour::WrongLastByte)
                ack.back() = 0x00;
            m_replyKind = ReplyKind::Fixed;
            m_fixedReply = ToBytes(ack);
        }
    } else if (const int point = PointOf(code, kCmdPointStartBase); point != 0) {
        Report8 start{};
        std::copy_n(frame.begin(), std::min(frame.size(), start.size()), start.begin());
        const bool sameStartAgain = m_replyKind == ReplyKind::PointStart && m_progress.point == point &&
                                    !m_progress.echoDelivered && m_progress.startFrame == start;
        if (!sameStartAgain) {
            m_progress = PointProgress{point, start, 0, false, 0};
            m_captured[point] = false;
        }
        m_replyKind = ReplyKind::PointStart;
    } else if (const int statusPoint = PointOf(code, kCmdPointStatusBase); statusPoint != 0) {
        if (m_progress.point == statusPoint && m_progress.echoDelivered)
            ++m_progress.statusFrames;
        m_replyKind = ReplyKind::PointStatus;
        m_statusPoint = statusPoint;
        EvaluateCaptureLocked(statusPoint);
    } else {
        // Exit, and anything the frame does not know: leave the point, answer idle.
        m_replyKind = ReplyKind::Idle;
        m_progress = PointProgress{};
    }
}

SimulatedFrame::Bytes SimulatedFrame::CurrentReplyLocked()
{
    switch (m_replyKind) {
    case ReplyKind::Idle:
        break;
    case ReplyKind::Fixed:
        return m_fixedReply;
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
        return ToBytes(m_progress.startFrame);
    }
    case ReplyKind::PointStatus:
        EvaluateCaptureLocked(m_statusPoint);
        return StatusReplyLocked(m_statusPoint);
    }
    return IdleReport();
}

void SimulatedFrame::EvaluateCaptureLocked(int point)
{
    if (point != m_progress.point || !m_progress.echoDelivered || m_captured[point])
        return;
    const AckBehaviour& ack = m_ack[point];
    switch (ack.kind) {
    case AckBehaviour::Kind::AfterStatusFrames:
        m_captured[point] = m_progress.statusFrames >= ack.statusFrames;
        break;
    case AckBehaviour::Kind::WhenTouched:
        m_captured[point] = m_touched;
        break;
    case AckBehaviour::Kind::Never:
        break;
    }
}

SimulatedFrame::Bytes SimulatedFrame::StatusReplyLocked(int point) const
{
    Bytes reply{kReportId, PointStatusCode(point), 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    if (m_captured[point])
        std::fill(reply.begin() + kAckFirstIndex, reply.begin() + kAckLastIndex + 1, kAck);
    return reply;
}

WireEvent SimulatedFrame::RecordLocked(WireEvent::Kind kind, unsigned handle, bool ok, Bytes bytes, bool overlapped)
{
    WireEvent event{m_now(), kind, handle, ok, std::move(bytes), overlapped};
    m_events.push_back(event);
    return event;
}

void SimulatedFrame::Notify(const WireEvent& event) const
{
    std::function<void(const WireEvent&)> observer;
    {
        std::lock_guard guard(m_mutex);
        observer = m_observer;
    }
    if (observer)
        observer(event);
}
