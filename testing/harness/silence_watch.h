#pragma once
// How long a window of another process goes unanswered. A thread of the watch sends the window WM_NULL,
// waits for the answer and sends the next one a few tens of milliseconds later, until the window is gone
// or the watch is stopped: a window thread that sleeps, or waits for a device, leaves its probe unanswered
// that long.

#include <windows.h>
#include <atomic>
#include <chrono>
#include <stop_token>
#include <thread>

namespace e2e {

class SilenceWatch {
public:
    explicit SilenceWatch(HWND window);
    SilenceWatch(const SilenceWatch&) = delete;
    SilenceWatch& operator=(const SilenceWatch&) = delete;

    // Ends the watch, once the probe in flight has its answer, and returns the longest any probe waited
    // for one: until its answer, or until the window was gone.
    std::chrono::milliseconds Stop();

private:
    void Watch(const std::stop_token& stop, HWND window);

    std::atomic<std::chrono::milliseconds::rep> m_longest{0};
    std::jthread m_thread;  // last: it uses the rest
};

}  // namespace e2e
