// The simulated frame's feature calls: each send and read as one call in flight, the system's rule for the
// declared length, the reads told to fail, and the frame's lock required of the caller; what reaches the
// frame goes to its protocol.
#include "SimulatedFrame.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace {

// What a failed read leaves in the buffer it was handed.
void LeaveJunk(uint8_t* buffer, size_t length) {
    constexpr uint8_t kJunk = 0xCC;
    std::fill_n(buffer, length, kJunk);
}

void ComplainOfUnlockedCall(const std::function<void(const std::string&)>& complain, const WireEvent& event) {
    if (complain) complain("a feature call without the frame's lock held: " + Describe(event));
}

}  // namespace

SimulatedFrame::CallInFlight::CallInFlight(SimulatedFrame& frame, unsigned handle) : m_frame(frame), m_handle(handle) {
    std::unique_lock lock(m_frame.m_mutex);
    m_overlapped = m_frame.m_callsInFlight[m_handle]++ > 0;
    const std::chrono::milliseconds duration = m_frame.m_settings.callDuration;
    // The wait lets go of the lock: other calls must be able to begin meanwhile, or no overlap could ever
    // be seen.
    m_cancelled = m_frame.m_callsCancelled.wait_for(lock, duration,
                                                    [this] { return m_frame.m_cancelledHandles.count(m_handle) > 0; });
}

void SimulatedFrame::CancelCalls(const Connection& connection) {
    {
        std::lock_guard guard(m_mutex);
        m_cancelledHandles.insert(connection.handle);
    }
    m_callsCancelled.notify_all();
}

SimulatedFrame::CallInFlight::~CallInFlight() {
    std::lock_guard guard(m_frame.m_mutex);
    if (--m_frame.m_callsInFlight[m_handle] == 0) m_frame.m_callsInFlight.erase(m_handle);
}

void SimulatedFrame::RequireLock(std::function<bool()> held, std::function<void(const std::string&)> complain) {
    std::lock_guard guard(m_mutex);
    m_lockHeld = std::move(held);
    m_lockComplaint = std::move(complain);
}

std::function<void(const std::string&)> SimulatedFrame::ComplaintAboutLock() const {
    std::function<bool()> held;
    {
        std::lock_guard guard(m_mutex);
        if (!m_lockHeld) return {};
        held = m_lockHeld;
    }
    // Asked without the frame's own lock: the answer comes from the program's side.
    if (held()) return {};
    std::lock_guard guard(m_mutex);
    return m_lockComplaint;
}

bool SimulatedFrame::Write(const Connection& connection, const uint8_t* report, size_t length) {
    if (!connection.dataChannel) return false;  // the other collections carry no feature report 10
    const std::function<void(const std::string&)> complaint = ComplaintAboutLock();
    const CallInFlight call(*this, connection.handle);
    if (call.Cancelled()) return false;
    WireEvent event;
    {
        std::lock_guard guard(m_mutex);
        const size_t delivered = DeliveredLengthLocked(length);
        Bytes bytes(report, report + (delivered != 0 ? delivered : length));
        const bool reached = IsLiveLocked(connection) && delivered != 0 && !m_settings.writesFail;
        if (reached) m_protocol.Receive(bytes, m_settings);
        event = RecordLocked(WireEvent::Kind::Send, connection.handle, reached, std::move(bytes), call.Overlapped());
    }
    Notify(event);
    ComplainOfUnlockedCall(complaint, event);
    return event.ok;
}

bool SimulatedFrame::Read(const Connection& connection, uint8_t* buffer, size_t length) {
    if (!connection.dataChannel) {
        LeaveJunk(buffer, length);
        return false;
    }
    const std::function<void(const std::string&)> complaint = ComplaintAboutLock();
    const CallInFlight call(*this, connection.handle);
    if (call.Cancelled()) {
        LeaveJunk(buffer, length);
        return false;
    }
    WireEvent event;
    {
        std::lock_guard guard(m_mutex);
        const bool live = IsLiveLocked(connection);
        const size_t delivered = DeliveredLengthLocked(length);
        bool ok = live;
        if (live) {
            const uint64_t ordinal = ++m_readCount;
            ok = delivered > 0 && buffer[0] == kReportId && !m_settings.readsFail &&
                 m_settings.failingReads.count(ordinal) == 0;
        }
        Bytes reply;
        if (ok) {
            reply = m_protocol.Reply(m_settings);
            reply.resize(delivered, 0x00);
            std::copy(reply.begin(), reply.end(), buffer);
        } else {
            LeaveJunk(buffer, length);
        }
        event = RecordLocked(WireEvent::Kind::Read, connection.handle, ok, std::move(reply), call.Overlapped());
    }
    Notify(event);
    ComplainOfUnlockedCall(complaint, event);
    return event.ok;
}

size_t SimulatedFrame::DeliveredLengthLocked(size_t length) const {
    if (m_featureReportLength == 0) return length;
    return length < m_featureReportLength ? 0 : m_featureReportLength;
}
