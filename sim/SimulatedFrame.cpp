// The simulated frame's creation, configuration, plugged state and handles. The protocol it answers
// is in SimulatedFrameProtocol.cpp, the record of what it saw in SimulatedFrameRecorder.cpp.
#include "SimulatedFrame.h"

#include "Discovery.h"
#include "SimulatedInterface.h"

#include <chrono>
#include <utility>

namespace {

constexpr HidUsage kMouseCollection{0x0001, 0x0002};
constexpr HidUsage kTouchScreenCollection{0x000D, 0x0004};
// Input reports of the pointer collections: a mouse's buttons and movement; ten touches of a touch screen.
constexpr uint16_t kMouseInputLength = 5;
constexpr uint16_t kTouchScreenInputLength = 64;

}  // namespace

// --- Creation and identity ------------------------------------------------------------------------

SimulatedFrame::SimulatedFrame(TimeSource now, uint16_t vendorId)
    : m_now(std::move(now)), m_vendorId(vendorId), m_collections(DefaultCollections()),
      m_probeReply(ProbeReplyWithValue(kDefaultProbeValue)), m_infoReply(DefaultInfoReply()) {
    m_echo.fill(EchoBehaviour::AtOnce());
    m_ack.fill(AckBehaviour::WhenTouched());
}

std::shared_ptr<SimulatedFrame> SimulatedFrame::Create(TimeSource now, uint16_t vendorId) {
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

std::vector<SimulatedFrame::Collection> SimulatedFrame::DefaultCollections() {
    return {{kMouseCollection, false, kMouseInputLength},
            {kTouchScreenCollection, true, kTouchScreenInputLength},
            {kFrameCollection, true, 0, 0, static_cast<uint16_t>(kLongReportLength)}};
}

Report24 SimulatedFrame::DefaultInfoReply() {
    return Report24{kReportId, kReplyMarker, kReplyMarker, kReplyMarker, 0x00, 0x01, 0x02,  // CPU type, hardware type
                    0x00,      0xC8,         0x00,         0x78,  // 200 lamps at the bottom, 120 on the left
                    0x00,      0x00,                              // first lamps
                    0x0A,                                         // firmware
                    0x20,      0x13,         0x05,         0x09,  // date of production
                    0x00,      0x01,         0xAB,         0xCD,         0xEF, 0x10};
}

Report24 SimulatedFrame::ProbeReplyWithValue(uint8_t value) {
    Report24 reply{kReportId, kReplyMarker, kReplyMarker};
    reply[kProbeValueIndex] = value;
    return reply;
}

std::vector<SimulatedFrame::Collection> SimulatedFrame::Collections() const {
    std::lock_guard guard(m_mutex);
    return m_collections;
}

void SimulatedFrame::SetCollections(std::vector<Collection> collections) {
    std::lock_guard guard(m_mutex);
    m_collections = std::move(collections);
}

void SimulatedFrame::SetFeatureReportLength(size_t length) {
    std::lock_guard guard(m_mutex);
    m_featureReportLength = length;
}

size_t SimulatedFrame::FeatureReportLength() const {
    std::lock_guard guard(m_mutex);
    return m_featureReportLength;
}

std::unique_ptr<HidInterface> SimulatedFrame::Open() {
    const std::vector<Collection> collections = Collections();
    const bool hasVendorCollection = std::any_of(collections.begin(), collections.end(),
                                                 [](const Collection& c) { return c.usage == kFrameCollection; });
    if (!hasVendorCollection) return nullptr;
    std::optional<Connection> connection = Connect(kFrameCollection);
    if (!connection) return nullptr;
    return std::make_unique<SimulatedInterface>(shared_from_this(), *connection, kFrameCollection);
}

// --- Behaviour --------------------------------------------------------------------------------------

void SimulatedFrame::SetProbeValue(uint8_t value) { SetProbeReply(ProbeReplyWithValue(value)); }

void SimulatedFrame::SetProbeReply(std::optional<Report24> reply) {
    std::lock_guard guard(m_mutex);
    m_probeReply = reply;
}

void SimulatedFrame::SetInfoReply(std::optional<Report24> reply) {
    std::lock_guard guard(m_mutex);
    m_infoReply = reply;
}

void SimulatedFrame::SetResetBehaviour(ResetBehaviour behaviour) {
    std::lock_guard guard(m_mutex);
    m_resetBehaviour = behaviour;
}

void SimulatedFrame::SetEchoBehaviour(EchoBehaviour behaviour) {
    std::lock_guard guard(m_mutex);
    m_echo.fill(behaviour);
}

void SimulatedFrame::SetEchoBehaviour(int point, EchoBehaviour behaviour) {
    if (!IsValidPoint(point)) return;
    std::lock_guard guard(m_mutex);
    m_echo[point] = behaviour;
}

void SimulatedFrame::SetAckBehaviour(AckBehaviour behaviour) {
    std::lock_guard guard(m_mutex);
    m_ack.fill(behaviour);
}

void SimulatedFrame::SetAckBehaviour(int point, AckBehaviour behaviour) {
    if (!IsValidPoint(point)) return;
    std::lock_guard guard(m_mutex);
    m_ack[point] = behaviour;
}

void SimulatedFrame::SetTouched(bool touched) {
    std::lock_guard guard(m_mutex);
    m_touched = touched;
}

void SimulatedFrame::SetReadsFail(bool fail) {
    std::lock_guard guard(m_mutex);
    m_readsFail = fail;
}

void SimulatedFrame::SetWritesFail(bool fail) {
    std::lock_guard guard(m_mutex);
    m_writesFail = fail;
}

void SimulatedFrame::FailRead(uint64_t ordinal) {
    std::lock_guard guard(m_mutex);
    m_failingReads.insert(ordinal);
}

void SimulatedFrame::SetReturnLastWritten(bool on) {
    std::lock_guard guard(m_mutex);
    m_returnLastWritten = on;
}

void SimulatedFrame::SetAnswerEveryRead(std::optional<std::vector<uint8_t>> answer) {
    std::lock_guard guard(m_mutex);
    m_answerEveryRead = std::move(answer);
}

void SimulatedFrame::SetCallDuration(std::chrono::milliseconds duration) {
    std::lock_guard guard(m_mutex);
    m_callDuration = duration;
}

void SimulatedFrame::Unplug() {
    std::lock_guard guard(m_mutex);
    m_plugged = false;
    ResetProtocolLocked();
}

void SimulatedFrame::Plug() {
    std::lock_guard guard(m_mutex);
    if (m_plugged) return;
    m_plugged = true;
    ++m_generation;
    ResetProtocolLocked();
}

// --- Plugged state ----------------------------------------------------------------------------------

bool SimulatedFrame::IsPlugged() const {
    std::lock_guard guard(m_mutex);
    return m_plugged;
}

size_t SimulatedFrame::OpenHandleCount() const {
    std::lock_guard guard(m_mutex);
    return m_openHandles;
}

// --- Handles ----------------------------------------------------------------------------------------

std::optional<SimulatedFrame::Connection> SimulatedFrame::Connect(const HidUsage& collection) {
    WireEvent event;
    Connection connection;
    {
        std::lock_guard guard(m_mutex);
        if (!m_plugged) return std::nullopt;
        connection = Connection{++m_nextHandle, m_generation, collection == kFrameCollection};
        ++m_openHandles;
        event = RecordLocked(WireEvent::Kind::Open, connection.handle, true, {});
    }
    Notify(event);
    return connection;
}

void SimulatedFrame::Disconnect(const Connection& connection) {
    WireEvent event;
    {
        std::lock_guard guard(m_mutex);
        --m_openHandles;
        event = RecordLocked(WireEvent::Kind::Close, connection.handle, true, {});
    }
    Notify(event);
}

bool SimulatedFrame::IsLive(const Connection& connection) const {
    std::lock_guard guard(m_mutex);
    return IsLiveLocked(connection);
}

bool SimulatedFrame::IsLiveLocked(const Connection& connection) const {
    return m_plugged && connection.generation == m_generation;
}
