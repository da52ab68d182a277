#include "harness/silence_watch.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Often enough that a silence of a few hundred milliseconds is seen whole, rarely enough that the probes
// are no load on the window.
constexpr auto kProbeSpacing = 30ms;
// Far longer than any silence worth measuring: a probe waits this long before it counts as unanswered.
constexpr UINT kProbeLimitMs = 10000;

// Waits `span`, or less when the watch is stopped meanwhile.
void Pause(const std::stop_token& stop, std::chrono::milliseconds span) {
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    stopped.wait_for(lock, stop, span, [] { return false; });
}

}  // namespace

SilenceWatch::SilenceWatch(HWND window)
    : m_thread([this, window](const std::stop_token& stop) { Watch(stop, window); }) {}

std::chrono::milliseconds SilenceWatch::Stop() {
    m_thread.request_stop();
    if (m_thread.joinable()) m_thread.join();
    return std::chrono::milliseconds(m_longest.load());
}

void SilenceWatch::Watch(const std::stop_token& stop, HWND window) {
    while (!stop.stop_requested()) {
        const auto sent = std::chrono::steady_clock::now();
        DWORD_PTR result = 0;
        const bool answered = ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kProbeLimitMs, &result) != 0;
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
        m_longest.store(std::max(m_longest.load(), waited.count()));
        if (!answered && !::IsWindow(window)) return;
        Pause(stop, kProbeSpacing);
    }
}

}  // namespace e2e
