#include "CalibrationLink.h"

#include "CalibDialog.h"

void CalibrationLink::AdvanceTarget(int nextTarget) {
    std::lock_guard lock(m_mutex);
    if (!m_window) return;
    // Stored before the repaint request, so that the pass it causes draws the new target.
    m_window->m_nTarget = nextTarget;
    m_window->Invalidate();
}

void CalibrationLink::Detach() {
    m_bAbort = true;
    std::lock_guard lock(m_mutex);
    m_window = nullptr;
}
