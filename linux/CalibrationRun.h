#pragma once
// The four-point calibration on a full-screen window: the targets one after another as the frame
// acknowledges each point, then the exit command. Touches that reach the window are not looked at: the
// frame captures the points itself.

#include "CalibrationPicture.h"
#include "DeviceLink.h"
#include "FullScreenWindow.h"
#include "StopSignals.h"

enum class CalibrationEnd {
    Completed,   // the four points acknowledged, the exit command sent, the screen gone
    EndedEarly,  // Escape, Enter, the window closed or a stop signal; the exit command sent all the same
};

CalibrationEnd RunCalibration(FullScreenWindow& window, DeviceLink& link, const CalibrationPicture& picture,
                              const StopSignals& signals);
