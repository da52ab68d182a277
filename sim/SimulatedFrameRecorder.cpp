// The simulated frame's record of what it saw, and the observer told of each event.
#include "SimulatedFrame.h"

#include <utility>

std::vector<WireEvent> SimulatedFrame::Events() const {
    std::lock_guard guard(m_mutex);
    return m_events;
}

std::vector<WireEvent> SimulatedFrame::Traffic() const {
    // Events returns a copy made under the lock, so the filtering needs no lock and leaves the
    // record whole.
    std::vector<WireEvent> traffic = Events();
    std::erase_if(
        traffic, [](const WireEvent& e) { return e.kind != WireEvent::Kind::Send && e.kind != WireEvent::Kind::Read; });
    return traffic;
}

void SimulatedFrame::ClearEvents() {
    std::lock_guard guard(m_mutex);
    m_events.clear();
}

void SimulatedFrame::SetObserver(std::function<void(const WireEvent&)> observer) {
    std::lock_guard guard(m_mutex);
    m_observer = std::move(observer);
}

WireEvent SimulatedFrame::RecordLocked(WireEvent::Kind kind, unsigned handle, bool ok, Bytes bytes, bool overlapped) {
    // The time source runs with the frame's lock held and must not call back into its locking
    // methods.
    WireEvent event{m_now(), kind, handle, ok, std::move(bytes), overlapped};
    m_events.push_back(event);
    return event;
}

void SimulatedFrame::Notify(const WireEvent& event) const {
    std::function<void(const WireEvent&)> observer;
    {
        std::lock_guard guard(m_mutex);
        // Copied so that it can be called unlocked: an observer may then query the frame or
        // replace itself without deadlock.
        observer = m_observer;
    }
    if (observer) observer(event);
}
