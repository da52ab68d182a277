#pragma once
// The four-point calibration on a full-screen window: the targets one after another as the frame
// acknowledges each point, then the exit command. Touches that reach the window are not looked at: the
// frame captures the points itself.

#include "CalibrationPicture.h"
#include "FrameWorker.h"
#include "FullScreenWindow.h"
#include "StopSignals.h"

enum class CalibrationEnd {
    Completed,   // the four points acknowledged, the exit command sent, the screen gone
    EndedEarly,  // Escape, Enter, the window closed or a stop signal; the exit command sent all the same
};

// The exchange runs on `worker`, which is ended (End()) before this returns: the frame has heard its
// last report by then.
CalibrationEnd RunCalibration(FullScreenWindow& window, FrameWorker& worker, const CalibrationPicture& picture,
                              const StopSignals& signals);
