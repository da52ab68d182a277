#pragma once
// The four-point calibration on a full-screen screen: the targets one after another as the frame
// acknowledges each point, then the exit command. Touches that reach the screen are not looked at: the
// frame captures the points itself.

#include "Clock.h"
#include "HidInterface.h"

#include <chrono>
#include <memory>
#include <string>

// What the calibration needs of the screen: SDL's window in the program (SdlCalibrationScreen.h), a
// script in the tests.
class CalibrationScreen {
public:
    virtual ~CalibrationScreen() = default;
    // Target 1 to 4; for any other number (the calibration is finished) the instructions alone.
    virtual void ShowTarget(int target) = 0;
    // Waits up to `wait` for the user; true once the user asks to end (Escape, Enter, the window closed,
    // a stop signal).
    virtual bool WaitAsksToEnd(std::chrono::milliseconds wait) = 0;
};

enum class CalibrationEnd {
    Completed,   // the four points acknowledged; the frame got its exit command after them
    EndedEarly,  // Escape, Enter, the window closed, a stop signal, the display lost; the frame got its exit command
    // Ended, but no exit report reached the frame: a call to it stalled past the exit limit and was
    // abandoned, or the sends failed. A frame still plugged in may stay in calibration.
    ExitCommandLost,
};

// quenrick-calibrate's exit code for each end (CalibrateExitCodes.h).
int ExitCodeOf(CalibrationEnd end);

// Runs the calibration on `frame` on a worker of its own. However this leaves, by a return or an
// exception, the frame has had its exit command (unless the calibration sent it already) and the worker
// has ended. A program that ends by exit() from inside a library, or by quick_exit() when its display is
// lost (DisplayLoss.h), while this runs sends the exit command all the same and ends with ExitCodeOf the
// calibration's end: a calibration whose fourth point the frame took ends with 0. When the frame did not
// take the exit command, `exitCommandLostComplaint` goes to standard error, on either way out.
CalibrationEnd RunCalibration(CalibrationScreen& screen, std::unique_ptr<HidInterface> frame, Clock& clock,
                              std::string exitCommandLostComplaint);
