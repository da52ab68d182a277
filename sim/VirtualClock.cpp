/*
 * Keeps virtual time that moves forward only through Pause, which also runs the scheduled actions
 * on its way. The mutex guards the time, the limit and the actions, and is released around
 * callbacks so that they can use the clock.
 */
#include "VirtualClock.h"

#include <algorithm>
#include <utility>

void VirtualClock::Pause(unsigned milliseconds) {
    std::unique_lock lock(m_mutex);
    const uint64_t end = m_nowMs + milliseconds;
    // Checked before anything changes, so a refused pause leaves time and actions as they were.
    if (m_limitMs && end > *m_limitMs) {
        std::string report = "a pause of " + std::to_string(milliseconds) + " ms at " + std::to_string(m_nowMs) +
                             " ms would pass the virtual time limit of " + std::to_string(*m_limitMs) + " ms";
        const std::function<std::string()> whereItStands = m_whereItStands;
        // The report may read the clock (a frame's time source does).
        lock.unlock();
        if (whereItStands) report += "; where it stands:\n" + whereItStands();
        throw VirtualTimeLimitExceeded(report);
    }
    // Looks at the front afresh each turn, because an action may schedule another within this
    // pause.
    while (!m_actions.empty() && m_actions.begin()->first <= end) {
        auto first = m_actions.begin();
        m_nowMs = std::max(m_nowMs, first->first);
        std::function<void()> action = std::move(first->second);
        // Removed before it runs, so a Pause inside the action cannot run it again.
        m_actions.erase(first);
        lock.unlock();
        action();
        lock.lock();
    }
    // An action that paused may already have moved the time past `end`.
    m_nowMs = std::max(m_nowMs, end);
}

uint64_t VirtualClock::NowMs() const {
    std::lock_guard guard(m_mutex);
    return m_nowMs;
}

std::function<uint64_t()> VirtualClock::TimeSource() const {
    return [this] { return NowMs(); };
}

void VirtualClock::At(uint64_t timeMs, std::function<void()> action) {
    std::lock_guard guard(m_mutex);
    m_actions.emplace(timeMs, std::move(action));
}

void VirtualClock::SetLimit(uint64_t limitMs, std::function<std::string()> whereItStands) {
    std::lock_guard guard(m_mutex);
    m_limitMs = limitMs;
    m_whereItStands = std::move(whereItStands);
}
