// Support for the tests where real threads are the point. Every wait in them is bounded: a fault that
// blocks a thread fails the test's check within seconds, with its message, instead of hanging the run
// until the test runner kills it and the message with it.
#pragma once

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Far longer than any wait of a sound run, even under a sanitizer on a loaded machine.
inline constexpr std::chrono::seconds kHangLimit{10};

// Asks `condition` until it holds; false when it still does not hold after kHangLimit.
template <class Condition>
bool WaitUntil(Condition condition) {
    const auto limit = std::chrono::steady_clock::now() + kHangLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::yield();
    }
    return true;
}

// A thread that must end within kHangLimit of its start. One still running then is left behind
// (detached) and ends with the process, so its body must own what it uses: capture shared pointers, not
// references to the test's locals.
class BoundedThread {
public:
    template <class Body>
    explicit BoundedThread(Body body) : m_limit(std::chrono::steady_clock::now() + kHangLimit) {
        std::packaged_task<void()> task(std::move(body));
        m_ended = task.get_future();
        m_thread = std::thread(std::move(task));
    }
    BoundedThread(BoundedThread&&) = default;
    BoundedThread& operator=(BoundedThread&&) = delete;
    ~BoundedThread() { Join(); }

    // Whether the body ended in time; joins it if so. Asked again, gives the same answer at once.
    bool Join() {
        if (m_thread.joinable()) {
            m_endedInTime = m_ended.wait_until(m_limit) == std::future_status::ready;
            if (m_endedInTime)
                m_thread.join();
            else
                m_thread.detach();
        }
        return m_endedInTime;
    }

private:
    std::chrono::steady_clock::time_point m_limit;
    std::future<void> m_ended;
    std::thread m_thread;
    bool m_endedInTime = false;
};

// The names of the threads in the order they got somewhere, e.g. through a gate.
class ArrivalLog {
public:
    void Add(std::string name) {
        std::lock_guard lock(m_mutex);
        m_names.push_back(std::move(name));
    }
    std::vector<std::string> Names() const {
        std::lock_guard lock(m_mutex);
        return m_names;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_names;
};
