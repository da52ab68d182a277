/*
 * Posts and closes under one mutex, so no post can follow a finished close.
 */
#include "WindowRelay.h"

bool WindowRelay::Post(UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard lock(m_mutex);
    return m_window && ::PostMessageW(m_window, message, wParam, lParam);
}

void WindowRelay::Close() {
    // Set before locking, so a worker can see the stop while Close still waits.
    m_closed = true;
    std::lock_guard lock(m_mutex);
    m_window = nullptr;
}
