#pragma once
// The calibration's screen on SDL: the picture of each target in the full-screen window, and the user's
// asking to end through the window's events and the stop signals.

#include "CalibrationPicture.h"
#include "CalibrationRun.h"
#include "FullScreenWindow.h"
#include "StopSignals.h"

class SdlCalibrationScreen final : public CalibrationScreen {
public:
    // Each must outlive the screen.
    SdlCalibrationScreen(FullScreenWindow& window, const CalibrationPicture& picture, const StopSignals& signals)
        : m_window(window), m_picture(picture), m_signals(signals), m_canvas(window.Width(), window.Height()) {}

    void ShowTarget(int target) override;
    bool WaitAsksToEnd(std::chrono::milliseconds wait) override;

private:
    FullScreenWindow& m_window;
    const CalibrationPicture& m_picture;
    const StopSignals& m_signals;
    Canvas m_canvas;
};
