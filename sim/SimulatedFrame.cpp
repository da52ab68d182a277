// The simulated frame's creation, settings, plugged state and handles. Its feature calls are in
// SimulatedFrameCalls.cpp, the record of what it saw in SimulatedFrameRecorder.cpp.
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
    : m_now(std::move(now)), m_vendorId(vendorId), m_collections(DefaultCollections()) {}

std::shared_ptr<SimulatedFrame> SimulatedFrame::Create(TimeSource now, uint16_t vendorId) {
    if (!now) {
        // The start time is captured by value, so stamps count from creation, and the steady clock
        // keeps them from running backwards.
        const auto start = std::chrono::steady_clock::now();
        now = [start] {
            return static_cast<uint64_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                    .count());
        };
    }
    // The constructor is private, so std::make_shared could not call it. Shared ownership is
    // needed because Open uses shared_from_this.
    return std::shared_ptr<SimulatedFrame>(new SimulatedFrame(std::move(now), vendorId));
}

std::vector<SimulatedFrame::Collection> SimulatedFrame::DefaultCollections() {
    // The feature length given here belongs to the collection's declaration. The length rule for
    // sends and reads uses m_featureReportLength instead, which stays 0 until
    // SetFeatureReportLength is called.
    return {{kMouseCollection, false, kMouseInputLength},
            {kTouchScreenCollection, true, kTouchScreenInputLength},
            {kFrameCollection, true, 0, 0, static_cast<uint16_t>(kLongReportLength)}};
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
    // Works on a copy, so the mutex is free again when Connect takes it.
    const std::vector<Collection> collections = Collections();
    const bool hasVendorCollection = std::any_of(collections.begin(), collections.end(),
                                                 [](const Collection& c) { return c.usage == kFrameCollection; });
    if (!hasVendorCollection) return nullptr;
    // Connect checks the plugged state under the lock, so an unplug just before this line still
    // ends in nullptr.
    std::optional<Connection> connection = Connect(kFrameCollection);
    if (!connection) return nullptr;
    return std::make_unique<SimulatedInterface>(shared_from_this(), *connection, kFrameCollection);
}

// --- Behaviour --------------------------------------------------------------------------------------

FrameSettings SimulatedFrame::Settings() const {
    std::lock_guard guard(m_mutex);
    return m_settings;
}

void SimulatedFrame::ChangeSettings(const std::function<void(FrameSettings&)>& change) {
    std::lock_guard guard(m_mutex);
    // The mutex is not recursive: a change that calls back into a locking method of this frame,
    // such as Settings, would deadlock.
    change(m_settings);
}

void SimulatedFrame::Unplug() {
    std::lock_guard guard(m_mutex);
    // The generation and m_openHandles stay as they are: the cleared flag alone makes existing
    // handles dead, and each still counts as open until it is disconnected.
    m_plugged = false;
    m_protocol.Forget();
}

void SimulatedFrame::Plug() {
    std::lock_guard guard(m_mutex);
    // Without this return, a second Plug would raise the generation and kill handles that are
    // still in use.
    if (m_plugged) return;
    m_plugged = true;
    // Keeps old handles dead after the replug: one opened in generation 1 no longer matches once
    // this becomes 2.
    ++m_generation;
    m_protocol.Forget();
}

// --- Plugged state ----------------------------------------------------------------------------------

bool SimulatedFrame::IsPlugged() const {
    std::lock_guard guard(m_mutex);
    return m_plugged;
}

bool SimulatedFrame::IsPointCaptured(int point) const {
    std::lock_guard guard(m_mutex);
    return m_protocol.IsPointCaptured(point);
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
        // The inner scope releases the lock before Notify, which takes it again to fetch the
        // observer.
        std::lock_guard guard(m_mutex);
        if (!m_plugged) return std::nullopt;
        // Incremented before use, so the first handle is 1. The counter is not reset by a replug,
        // which keeps old and new handles apart in the record.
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
        // Must run once for each successful Connect, even when the frame was unplugged meanwhile;
        // the count is unsigned and an extra call would wrap it below zero.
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
    // Both tests are needed: the flag covers the time while unplugged, the generation the time
    // after a replug.
    return m_plugged && connection.generation == m_generation;
}
