#pragma once
// The touch-accuracy check: five targets one at a time (the four calibration points, then the centre),
// the first touch near each taken, and the figures a person reads to tell whether a calibration holds.
// Portable: the pane that shows the targets only forwards where touches land.

#include "TargetGeometry.h"

#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int kCheckTargetCount = 5;
// The fifth target, after the four calibration points.
inline constexpr int kCentreTarget = 5;

struct PixelPoint {
    int x;
    int y;
};

// The screen the check runs on, in pixels and in millimetres; a millimetre size of 0 means the monitor
// does not report its physical size.
struct CheckScreen {
    uint32_t widthPx;
    uint32_t heightPx;
    uint32_t widthMm;
    uint32_t heightMm;
};

bool PhysicalSizeKnown(const CheckScreen& screen);

// Where target 1 to 5 is drawn, in single precision as the calibration targets are; nothing for any
// other number.
std::optional<TargetCentre> CheckTargetCentre(int target, uint32_t screenWidth, uint32_t screenHeight);
// The pixel that holds the centre of target 1 to 5, against which touches are measured: a touch lands on
// whole pixels.
PixelPoint CheckTargetPixel(int target, uint32_t screenWidth, uint32_t screenHeight);

// A touch this far from its target is taken for a slip of the hand, not a reading of the calibration:
// farther than a quarter of the screen's shorter side.
bool IsMisclick(PixelPoint target, PixelPoint touch, uint32_t screenWidth, uint32_t screenHeight);

struct TouchOffset {
    int dx;
    int dy;
    double distancePx;
    std::optional<double> distanceMm;  // nothing when the screen's physical size is unknown
};

TouchOffset MeasureTouch(PixelPoint target, PixelPoint touch, const CheckScreen& screen);

struct CheckFigures {
    std::vector<TouchOffset> touches;  // one per target, in target order
    double largestPx = 0;
    double meanPx = 0;
    std::optional<double> largestMm;
    std::optional<double> meanMm;
    double goodLimitPx = 0;  // 1 % of the screen's diagonal
    bool good = false;       // the largest distance is within the limit (WithinGoodLimit)
};

// Whether a touch that far from its target counts as Good: the one decision behind the verdict and each
// touch's colour in the picture, so that they never disagree, not even on the limit itself.
bool WithinGoodLimit(double distancePx, const CheckFigures& figures);

CheckFigures SummariseTouches(std::vector<TouchOffset> touches, const CheckScreen& screen);

// One run of the check, fed with every touch in turn.
class TouchCheck {
public:
    explicit TouchCheck(const CheckScreen& screen) : m_screen(screen) {}

    enum class Outcome { Misclick, Taken, Finished };

    // Takes a touch for the current target, or ignores it as a misclick; after the fifth target every
    // touch is ignored and reported as Finished.
    Outcome Touch(PixelPoint touch);

    bool Finished() const { return m_landings.size() == kCheckTargetCount; }
    // 1 to 5 while the check runs.
    int CurrentTarget() const { return static_cast<int>(m_landings.size()) + 1; }
    // Where the taken touches landed, in target order.
    const std::vector<PixelPoint>& Landings() const { return m_landings; }
    const CheckScreen& Screen() const { return m_screen; }
    CheckFigures Figures() const;

private:
    CheckScreen m_screen;
    std::vector<PixelPoint> m_landings;
};
