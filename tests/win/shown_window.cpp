/*
 * Polls a thread's top-level windows by enumeration, sleeping between passes, until the callback
 * stores a visible one or the deadline passes.
 */
#include "shown_window.h"

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto kAppearLimit = 10s;
constexpr auto kLookInterval = 10ms;

BOOL CALLBACK TakeVisible(HWND window, LPARAM found) {
    if (!::IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // Stops the enumeration, so a later visible window cannot overwrite this one.
    return FALSE;
}

}  // namespace

HWND WaitForShownWindow(DWORD thread) {
    const auto limit = std::chrono::steady_clock::now() + kAppearLimit;
    do {
        // Stays null unless the callback meets a visible window, so the enumeration's own result
        // is not needed.
        HWND shown = nullptr;
        ::EnumThreadWindows(thread, TakeVisible, reinterpret_cast<LPARAM>(&shown));
        if (shown) return shown;
        std::this_thread::sleep_for(kLookInterval);
    } while (std::chrono::steady_clock::now() < limit);
    return nullptr;
}
