#pragma once
// The calibration screen read from a screenshot of the display it covers, whatever drew it: the target it
// shows and the first line of its instructions. The geometry is restated here from what a user sees, not
// taken from the program's own code.

#include "calibration_ink.h"
#include "harness/bitmap.h"

#include <optional>

namespace e2e {

inline constexpr int kFirstTarget = 1;
inline constexpr int kLastTarget = 4;

struct ScreenPointF {
    float x;
    float y;
};

// Where target 1 to 4 stands on a display of that size, clockwise from its top-left corner: at 10 % and
// 90 % of the width and height, not rounded to whole pixels.
ScreenPointF TargetCentreWithin(int target, int width, int height);

// Whether the screenshot shows a whole target (its cross and both circles, with the gaps between them
// empty) centred there.
bool ShowsTargetAt(const Bitmap& screen, ScreenPointF centre);

// The target that a screenshot of the whole display shows whole (its cross and both circles) while the
// three other places are empty; nothing when no target is complete or more than one place has ink.
std::optional<int> TargetShown(const Bitmap& display);

// The ink of the instructions' first line in a screenshot of the whole display, which starts at a quarter
// of its width and a third of its height; nothing when there is none.
std::optional<InkExtent> InstructionFirstLine(const Bitmap& display);

}  // namespace e2e
