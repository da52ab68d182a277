/*
 * Polls a condition on the calling thread until it holds or a steady-clock deadline passes.
 */
#include "harness/wait.h"

#include <algorithm>
#include <thread>

namespace e2e {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds pollInterval) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        // The last sleep is cut to the time left: with 5 ms to go it asks for 5, not 20.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pollInterval, deadline - now));
    }
}

}  // namespace e2e
