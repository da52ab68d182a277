/*
 * Recognises a calibration target by looking at the real screen: a few pixels around the target's
 * centre are captured and the ink-coloured ones counted, again and again until enough are found or
 * the time is up.
 */
#include "demo_driver.h"

#include "calibration_ink.h"
#include "calibration_screen.h"
#include "harness/screen_capture.h"
#include "harness/wait.h"

#include <chrono>

namespace demo {

namespace {

// The cross's centre falls between pixels at most screen sizes: look at the pixels around it.
constexpr int kCentreReach = 2;
constexpr int kCrossPixelsNearCentre = 5;
constexpr auto kTargetTimeout = std::chrono::seconds(10);
constexpr auto kTargetPollInterval = std::chrono::milliseconds(1);

}  // namespace

bool IsTargetShown(int target) {
    const POINT centre = e2e::TargetTouchPoint(target);
    // A RECT's right and bottom edges are exclusive, hence the + 1: a centre at x = 100 covers 98
    // to 102, making a square of 5 x 5 pixels.
    const RECT around{centre.x - kCentreReach, centre.y - kCentreReach, centre.x + kCentreReach + 1,
                      centre.y + kCentreReach + 1};
    const e2e::Bitmap pixels = e2e::CaptureScreenRect(around);
    int dark = 0;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) dark += IsInk(pixels.Pixel(x, y));
    return dark >= kCrossPixelsNearCentre;
}

bool WaitForTarget(int target) {
    return e2e::WaitUntil([target] { return IsTargetShown(target); }, kTargetTimeout, kTargetPollInterval);
}

}  // namespace demo
