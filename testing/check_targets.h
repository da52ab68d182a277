#pragma once
// The touch-accuracy check's screens read from a screenshot of the whole display, whatever drew them:
// the target its pane shows, and its result. Restated from what a user sees, like calibration_targets.h.

#include "calibration_targets.h"
#include "harness/bitmap.h"

namespace e2e {

inline constexpr int kCheckTargetCount = 5;

// Target 1 to 4 where the calibration's stand, the fifth at the centre; touches are measured from the
// pixel that holds each centre.
ScreenPointF CheckTargetCentreWithin(int target, int width, int height);

// The pane shows a whole target there and at none of the four other places; the small crosses that mark
// earlier touches are no targets.
bool ShowsCheckTarget(const Bitmap& display, int target);

// The result is up: its OK button stands centred in the bottom quarter, where the pane never draws.
bool ShowsCheckResult(const Bitmap& display);

}  // namespace e2e
