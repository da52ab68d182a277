// A clock for tests: Pause advances virtual time at once instead of sleeping, so a 1.4 s exchange runs
// in microseconds and every pause is exact. Thread-safe. Actions can be scheduled at virtual times
// (to set a stop flag or touch the frame at a given moment of an exchange).
#pragma once

#include "Clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

// Thrown by a Pause that would pass the clock's limit.
class VirtualTimeLimitExceeded : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(uint64_t startMs = 0) : m_nowMs(startMs) {}

    // Advances the time by `milliseconds`. Scheduled actions whose time falls within the pause, its end
    // included, run on the pausing thread in time order, with NowMs() at their time, before Pause returns.
    void Pause(unsigned milliseconds) override;

    uint64_t NowMs() const;
    // NowMs as a time source for SimulatedFrame. The clock must outlive its users.
    std::function<uint64_t()> TimeSource() const;

    // Runs `action` when a Pause reaches `timeMs` (the next Pause, if that time has already passed).
    // The action runs without the clock's lock held.
    void At(uint64_t timeMs, std::function<void()> action);

    // On a virtual clock a loop that never ends spins instead of sleeping, and the test would hang.
    // From now on a Pause that would pass `limitMs` throws VirtualTimeLimitExceeded instead, telling the
    // time and what `whereItStands` says (the frame's latest traffic, for instance).
    void SetLimit(uint64_t limitMs, std::function<std::string()> whereItStands);

private:
    mutable std::mutex m_mutex;
    uint64_t m_nowMs;
    std::optional<uint64_t> m_limitMs;
    std::function<std::string()> m_whereItStands;
    std::multimap<uint64_t, std::function<void()>> m_actions;
};
