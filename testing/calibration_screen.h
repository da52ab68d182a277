#pragma once
// The calibration window as a user sees it on the display it covers (the primary one unless said
// otherwise): the window, the target it shows and the first line of its instructions.

#include "calibration_ink.h"
#include "harness/bitmap.h"

#include <windows.h>
#include <chrono>
#include <optional>

namespace e2e {

inline constexpr int kFirstTarget = 1;
inline constexpr int kLastTarget = 4;

// The process's calibration window once it is up: a dialog without a caption. Null after `timeout`.
HWND WaitForCalibrationWindow(DWORD processId, std::chrono::milliseconds timeout);

// The primary display's rectangle, which the calibration window covers while the main window is there.
RECT PrimaryDisplay();

struct ScreenPointF {
    float x;
    float y;
};

// Where target 1 to 4 stands on the screen, clockwise from the display's top-left corner: at 10 % and
// 90 % of the display's width and height, not rounded to whole pixels.
ScreenPointF TargetCentre(int target, const RECT& display = PrimaryDisplay());
// The pixel a finger touches to hold that target.
POINT TargetTouchPoint(int target, const RECT& display = PrimaryDisplay());

// Whether the screenshot shows a whole target (its cross and both circles, with the gaps between them
// empty) centred there.
bool ShowsTargetAt(const Bitmap& screen, ScreenPointF centre);

// The target that a screenshot of the whole display shows whole (its cross and both circles) while the
// three other places are empty; nothing when no target is complete or more than one place has ink.
std::optional<int> TargetShown(const Bitmap& display);

// A screenshot of the whole display once it shows `target` alone; nothing when it did not in time.
std::optional<Bitmap> WaitForTargetOn(const RECT& display, int target, std::chrono::milliseconds timeout);

// The ink of the instructions' first line in a screenshot of the whole display, which starts at a quarter
// of its width and a third of its height; nothing when there is none.
std::optional<InkExtent> InstructionFirstLine(const Bitmap& display);

}  // namespace e2e
