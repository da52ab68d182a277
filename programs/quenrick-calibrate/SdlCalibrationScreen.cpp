/*
 * Draws each target into one reused canvas, and handles at most one event per wait.
 */
#include "SdlCalibrationScreen.h"

#include "ScreenEvents.h"

void SdlCalibrationScreen::ShowTarget(int target) {
    m_picture.Draw(m_canvas, target);
    m_window.Show(m_canvas);
}

// May return before `wait` is over: any event ends the call, even one that changes nothing.
bool SdlCalibrationScreen::WaitAsksToEnd(std::chrono::milliseconds wait) {
    if (m_signals.Requested()) return true;
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, static_cast<int>(wait.count()))) return m_signals.Requested();
    if (AsksToEnd(event)) return true;
    if (AsksToRepaint(event)) m_window.Refresh();
    return m_signals.Requested();
}
