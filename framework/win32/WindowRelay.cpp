/*
 * Posting and closing take the same mutex, so a report is either queued before Close drains the
 * queue or refused.
 */
#include "WindowRelay.h"

bool WindowRelay::Post(UINT message, WPARAM wParam, LPARAM lParam) {
    return PostCarrying(message, wParam, lParam, nullptr);
}

bool WindowRelay::PostCarrying(UINT message, WPARAM wParam, LPARAM lParam, ValueDeleter deleter) {
    std::lock_guard lock(m_mutex);
    if (!m_window) return false;
    // Recorded before the post, so Close knows which messages to look for; a repeated message
    // keeps its first deleter.
    m_posted.emplace(message, deleter);
    return ::PostMessageW(m_window, message, wParam, lParam) != FALSE;
}

void WindowRelay::Close() {
    HWND window = nullptr;
    std::map<UINT, ValueDeleter> posted;
    {
        std::lock_guard lock(m_mutex);
        window = m_window;
        m_window = nullptr;
        posted.swap(m_posted);
    }
    // A second Close finds no window and has nothing to drain.
    if (!window) return;
    // Nothing can be queued any more: what is there now is all there will be.
    for (const auto& [message, deleter] : posted) {
        MSG queued;
        while (::PeekMessageW(&queued, window, message, message, PM_REMOVE)) {
            if (deleter) deleter(queued.lParam);
        }
    }
}
