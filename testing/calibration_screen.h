#pragma once
// The calibration window as a user sees it on the display it covers (the primary one unless said
// otherwise): the window, the target it shows and the first line of its instructions.

#include "calibration_targets.h"
#include "harness/bitmap.h"

#include <windows.h>
#include <chrono>
#include <optional>

namespace e2e {

// The process's calibration window once it is up: a dialog without a caption. Null after `timeout`.
HWND WaitForCalibrationWindow(DWORD processId, std::chrono::milliseconds timeout);

// The primary display's rectangle, which the calibration window covers while the main window is there.
RECT PrimaryDisplay();

// Where target 1 to 4 stands on the screen (TargetCentreWithin the display).
ScreenPointF TargetCentre(int target, const RECT& display = PrimaryDisplay());
// The pixel a finger touches to hold that target.
POINT TargetTouchPoint(int target, const RECT& display = PrimaryDisplay());

// A screenshot of the whole display once it shows `target` alone; nothing when it did not in time.
std::optional<Bitmap> WaitForTargetOn(const RECT& display, int target, std::chrono::milliseconds timeout);

}  // namespace e2e
