// The exclusion between exchanges: one exchange at a time holds the gate; a waiting one gives up when
// its stop flag is set. A mutex and a condition variable rather than std::timed_mutex: a leaving
// exchange wakes a waiter at once, and ThreadSanitizer follows it (GCC 12's does not see
// timed_mutex::try_lock_for, which goes through pthread_mutex_clocklock).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class ExchangeGate {
public:
    // Enters at once when the gate is free, whatever the flag says. Otherwise waits, looking at `stop`
    // at least every `slice`; false when it gave up because `stop` was set.
    bool Enter(const std::atomic<bool>& stop, std::chrono::milliseconds slice);
    void Leave();

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
};
