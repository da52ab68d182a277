#pragma once
// Waiting for another process to reach a state, and measuring how long things take.

#include <chrono>
#include <functional>

namespace e2e {

// Often enough to measure the program's own 100 ms pauses, rarely enough to leave it the processor.
inline constexpr std::chrono::milliseconds kDefaultPollInterval{20};

// Asks `condition` until it holds or `timeout` has passed; asked once more at the deadline, so a state
// reached just then still counts. Returns whether it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds pollInterval = kDefaultPollInterval);

// Reads `read` until it gives `expected` or `timeout` has passed, as WaitUntil asks; returns what it read
// last. Checked against `expected`, it shows the text a failed wait last saw beside the one it waited for:
//   CHECK(ReadUntilEqual([&] { return ReadWindowText(box); }, expected, timeout) == expected);
template <typename Read, typename Expected>
auto ReadUntilEqual(const Read& read, const Expected& expected, std::chrono::milliseconds timeout) -> decltype(read()) {
    decltype(read()) last{};
    WaitUntil(
        [&] {
            last = read();
            return last == expected;
        },
        timeout);
    return last;
}

// Time since construction on the steady clock, for checks such as "about 1 s after start".
class Stopwatch {
public:
    Stopwatch() : m_start(std::chrono::steady_clock::now()) {}
    std::chrono::milliseconds Elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
    }

private:
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace e2e
