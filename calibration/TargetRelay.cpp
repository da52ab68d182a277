/*
 * Passes targets to the window under a mutex that Detach also takes before clearing the pointer.
 */
#include "TargetRelay.h"

#include "CalibDialog.h"

void TargetRelay::AdvanceTarget(int nextTarget) {
    std::lock_guard lock(m_mutex);
    if (!m_window) return;
    m_window->ShowTarget(nextTarget);
}

void TargetRelay::Detach() {
    // Set before waiting for the lock, so the exchange can see it at once.
    m_bAbort = true;
    std::lock_guard lock(m_mutex);
    m_window = nullptr;
}
