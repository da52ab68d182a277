#pragma once
// The calibration check of the demo as a user goes through it: opened from the main window's system menu,
// its five targets (the four calibration points, then the centre) on the primary display touched one
// after another, and its result dialog.

#include "calibration_screen.h"
#include "demo_session.h"

#include <windows.h>
#include <chrono>
#include <functional>
#include <string>

namespace e2e {

inline constexpr int kCheckTargets = 5;
inline constexpr int kCentreCheckTarget = 5;
// The result dialog's picture and the line under it that states the picture's magnification.
inline constexpr int kCheckPictureControl = 101;
inline constexpr int kCheckLegendControl = 102;

// Where check target 1 to 5 stands on the primary display, and the pixel a finger touches to hit it.
ScreenPointF CheckTargetCentre(int target);
POINT CheckTargetPixel(int target);

// Chooses the check in the main window's system menu; the pane that opens, or null after `timeout`.
HWND OpenCheck(const DemoSession& demo, std::chrono::milliseconds timeout);

// Whether the screen shows the pane's target there.
bool PaneShowsTarget(int target);

// A touch: the left button pressed and let go at a point of the screen.
void Tap(HWND pane, POINT at);

// Touches every target `dx` pixels right of it, each once the pane shows it and `beforeTouch(target)` has
// run, and returns the result dialog with the given caption. Throws HarnessError when a target or the
// dialog does not show within `timeout`.
HWND TouchAllCheckTargets(const DemoSession& demo, HWND pane, int dx, const std::wstring& resultCaption,
                          std::chrono::milliseconds timeout, const std::function<void(int target)>& beforeTouch = {});

}  // namespace e2e
