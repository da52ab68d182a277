/*
 * Turns touches into the check's figures. A TouchCheck stores only the landings, and their count
 * alone tells which target is current and when the run is over. Touch drops slips and keeps the
 * rest; Figures measures each landing against its target's pixel and has SummariseTouches work out
 * the largest, the mean and the verdict. Target positions are derived from the screen's size each
 * time, so one size must hold for a whole run.
 */
#include "TouchCheck.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCentreFraction = 0.5;
constexpr double kMisclickShareOfShorterSide = 0.25;
constexpr double kGoodShareOfDiagonal = 0.01;

}  // namespace

bool PhysicalSizeKnown(const CheckScreen& screen) {
    return screen.widthMm > 0 && screen.heightMm > 0 && screen.widthPx > 0 && screen.heightPx > 0;
}

// Only the centre is worked out here, 960, 540 on a 1920 by 1080 screen; other numbers go to
// TargetCentreFor.
std::optional<TargetCentre> CheckTargetCentre(int target, uint32_t screenWidth, uint32_t screenHeight) {
    if (target == kCentreTarget) {
        return TargetCentre{static_cast<float>(screenWidth * kCentreFraction),
                            static_cast<float>(screenHeight * kCentreFraction)};
    }
    return TargetCentreFor(target, screenWidth, screenHeight);
}

// A number without a target gives pixel 0, 0 rather than an error, so callers must keep to 1 to 5.
PixelPoint CheckTargetPixel(int target, uint32_t screenWidth, uint32_t screenHeight) {
    const TargetCentre centre = CheckTargetCentre(target, screenWidth, screenHeight).value_or(TargetCentre{0, 0});
    return PixelPoint{static_cast<int>(std::lround(centre.x)), static_cast<int>(std::lround(centre.y))};
}

// On 1920 by 1080 the reach is 270 pixels: a touch exactly 270 away is still taken, one 271 away
// is not.
bool IsMisclick(PixelPoint target, PixelPoint touch, uint32_t screenWidth, uint32_t screenHeight) {
    const double reach = std::min(screenWidth, screenHeight) * kMisclickShareOfShorterSide;
    return std::hypot(touch.x - target.x, touch.y - target.y) > reach;
}

TouchOffset MeasureTouch(PixelPoint target, PixelPoint touch, const CheckScreen& screen) {
    TouchOffset offset{touch.x - target.x, touch.y - target.y, 0, std::nullopt};
    offset.distancePx = std::hypot(offset.dx, offset.dy);
    if (PhysicalSizeKnown(screen)) {
        // Pixels need not be square: each axis has its own scale.
        const double dxMm = offset.dx * static_cast<double>(screen.widthMm) / screen.widthPx;
        // With 1080 pixels over 270 mm, a dy of 8 is 2 mm. The cast matters for touches above the
        // target: a negative int times an unsigned size would wrap to a huge number.
        const double dyMm = offset.dy * static_cast<double>(screen.heightMm) / screen.heightPx;
        offset.distanceMm = std::hypot(dxMm, dyMm);
    }
    return offset;
}

CheckFigures SummariseTouches(std::vector<TouchOffset> touches, const CheckScreen& screen) {
    CheckFigures figures;
    figures.touches = std::move(touches);
    // Set before the early return, so that figures without touches still carry the limit; about
    // 22.03 pixels on 1920 by 1080.
    figures.goodLimitPx = std::hypot(screen.widthPx, screen.heightPx) * kGoodShareOfDiagonal;
    // Keeps the means from dividing by zero; good stays false.
    if (figures.touches.empty()) return figures;

    double sumPx = 0;
    // Gathered in plain locals and handed over only when the size is known, or the zeros standing
    // in for absent distances would pass for measurements. The largest is sought separately from
    // the one in pixels, since with non-square pixels another touch may be the farthest.
    double largestMm = 0;
    double sumMm = 0;
    for (const TouchOffset& touch : figures.touches) {
        figures.largestPx = std::max(figures.largestPx, touch.distancePx);
        sumPx += touch.distancePx;
        largestMm = std::max(largestMm, touch.distanceMm.value_or(0));
        sumMm += touch.distanceMm.value_or(0);
    }
    const double count = static_cast<double>(figures.touches.size());
    figures.meanPx = sumPx / count;
    if (PhysicalSizeKnown(screen)) {
        figures.largestMm = largestMm;
        figures.meanMm = sumMm / count;
    }
    // The largest decides, not the mean: with a limit of 22.03, one touch 23 pixels off fails the
    // check however close the others are.
    figures.good = WithinGoodLimit(figures.largestPx, figures);
    return figures;
}

bool WithinGoodLimit(double distancePx, const CheckFigures& figures) { return distancePx <= figures.goodLimitPx; }

TouchCheck::Outcome TouchCheck::Touch(PixelPoint touch) {
    // After the fifth landing CurrentTarget would be 6, which has no target.
    if (Finished()) return Outcome::Finished;
    const PixelPoint target = CheckTargetPixel(CurrentTarget(), m_screen.widthPx, m_screen.heightPx);
    if (IsMisclick(target, touch, m_screen.widthPx, m_screen.heightPx)) return Outcome::Misclick;
    m_landings.push_back(touch);
    // The fifth touch itself already reports Finished, not Taken.
    return Finished() ? Outcome::Finished : Outcome::Taken;
}

// Before the run is over, this covers just the touches taken so far.
CheckFigures TouchCheck::Figures() const {
    std::vector<TouchOffset> touches;
    for (size_t i = 0; i < m_landings.size(); ++i) {
        const int target = static_cast<int>(i) + 1;
        touches.push_back(
            MeasureTouch(CheckTargetPixel(target, m_screen.widthPx, m_screen.heightPx), m_landings[i], m_screen));
    }
    return SummariseTouches(std::move(touches), m_screen);
}
