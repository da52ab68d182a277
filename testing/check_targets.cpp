/*
 * Judges screenshots of the check by looking for ink at places derived from the bitmap's own size,
 * so it needs no window or process.
 */
#include "check_targets.h"

#include "calibration_ink.h"

#include <cmath>

namespace e2e {
namespace {
constexpr double kCentreFraction = 0.5;
constexpr int kBottomQuarterStart = 3;  // of four quarters
constexpr int kQuarters = 4;
}  // namespace

ScreenPointF CheckTargetCentreWithin(int target, int width, int height) {
    if (target != kCheckTargetCount) return TargetCentreWithin(target, width, height);
    return ScreenPointF{static_cast<float>(width * kCentreFraction), static_cast<float>(height * kCentreFraction)};
}

bool ShowsCheckTarget(const Bitmap& display, int target) {
    for (int other = 1; other <= kCheckTargetCount; ++other) {
        const ScreenPointF centre = CheckTargetCentreWithin(other, display.Width(), display.Height());
        const ScreenPointF pixel{std::round(centre.x), std::round(centre.y)};
        // Each place must match its expectation: the wanted one shows a target, the other four do
        // not. The first mismatch settles the answer.
        if (ShowsTargetAt(display, pixel) != (other == target)) return false;
    }
    return true;
}

bool ShowsCheckResult(const Bitmap& display) {
    const int middle = display.Width() / 2;
    // A single column is searched: on 1920 x 1080, x = 960 from y = 810 down to 1079.
    return FindInk(display,
                   PixelBox{middle, display.Height() * kBottomQuarterStart / kQuarters, middle, display.Height() - 1},
                   {})
        .has_value();
}

}  // namespace e2e
