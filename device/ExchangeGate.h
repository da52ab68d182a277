// First come, first served: one holder at a time, the waiters in the order they arrived. A waiter that
// gives up (its stop flag) leaves the queue, so it never holds up those behind it. A mutex and a
// condition variable rather than std::timed_mutex: a leaving holder wakes the waiters at once, and
// ThreadSanitizer follows it (GCC 12's does not see timed_mutex::try_lock_for, which goes through
// pthread_mutex_clocklock).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

class ExchangeGate {
public:
    // Enters at once when the gate is free and nobody waits, whatever the flag says. Otherwise queues
    // and waits for its turn, looking at `stop` at least every `slice`; false when it gave up because
    // `stop` was set.
    bool Enter(const std::atomic<bool>& stop, std::chrono::milliseconds slice);
    // Enters in turn, waiting as long as it takes.
    void Enter();
    // Enters in turn, waiting until `deadline` at most; false when it gave up.
    bool EnterBefore(std::chrono::steady_clock::time_point deadline);
    void Leave();
    // Waiters in the queue now.
    size_t Waiting() const;

private:
    // How a waiter gives up: never (no flag, no deadline), when `stop` is set (looked at every `slice`),
    // or at `deadline`.
    struct GiveUp {
        const std::atomic<bool>* stop = nullptr;
        std::chrono::milliseconds slice{};
        std::optional<std::chrono::steady_clock::time_point> deadline;
    };
    bool EnterInTurn(const GiveUp& giveUp);

    mutable std::mutex m_mutex;
    std::condition_variable m_turnChanged;
    bool m_held = false;
    std::deque<uint64_t> m_queue;  // tickets of the waiters, oldest first
    uint64_t m_nextTicket = 0;
};
