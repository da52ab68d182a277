#include "calibration_targets.h"

#include "harness/harness_error.h"

#include <cmath>
#include <numbers>
#include <string>

namespace e2e {
namespace {

constexpr double kNearFraction = 0.1;
constexpr double kFarFraction = 0.9;

struct Offset {
    float dx;
    float dy;
};

// A target is a cross whose arms reach the outer circle, and two circles around its centre.
constexpr float kInnerRadius = 20.0f;
constexpr float kOuterRadius = 40.0f;
// Between the circles only the arms pass.
constexpr float kArmSample = 30.0f;
// Points off the arms that must stay background: inside the inner circle, and between the circles.
constexpr Offset kInsideInnerCircle{10.0f, 5.0f};
constexpr Offset kBetweenCircles{30.0f, 12.0f};
// The pen lands on whole pixels, so ink may lie one pixel off the ideal shape.
constexpr int kInkReach = 1;
// A target's place: its outer circle and a margin.
constexpr int kPlaceReach = 44;

// The instruction box starts at (W x 0.25, H / 3); wrapped within W x 0.67, its lines end by W x 0.92.
constexpr double kTextLeftFraction = 0.25;
constexpr int kTextTopDivisor = 3;
constexpr double kTextRightFraction = 0.92;
// Slack for a smoothed glyph edge before the box, and a glyph overhanging its advance after it.
constexpr int kTextSlackBefore = 1;
constexpr int kTextSlackAfter = 3;
// The first line of the 20-pixel text, down to just above the second line's tallest glyphs.
constexpr int kFirstLineHeight = 24;

bool InkAt(const Bitmap& screen, ScreenPointF centre, Offset offset) {
    return InkNear(screen, static_cast<int>(std::lround(centre.x + offset.dx)),
                   static_cast<int>(std::lround(centre.y + offset.dy)), kInkReach);
}

}  // namespace

ScreenPointF TargetCentreWithin(int target, int width, int height) {
    const float nearX = static_cast<float>(width * kNearFraction);
    const float farX = static_cast<float>(width * kFarFraction);
    const float nearY = static_cast<float>(height * kNearFraction);
    const float farY = static_cast<float>(height * kFarFraction);
    switch (target) {
    case 1: return {nearX, nearY};
    case 2: return {farX, nearY};
    case 3: return {farX, farY};
    case 4: return {nearX, farY};
    default: throw HarnessError("there is no target " + std::to_string(target));
    }
}

bool ShowsTargetAt(const Bitmap& screen, ScreenPointF centre) {
    const float innerDiagonal = kInnerRadius / std::numbers::sqrt2_v<float>;
    const float outerDiagonal = kOuterRadius / std::numbers::sqrt2_v<float>;
    if (!InkAt(screen, centre, {0.0f, 0.0f})) return false;
    for (const float sign : {-1.0f, 1.0f}) {
        const bool armsDrawn =
            InkAt(screen, centre, {sign * kArmSample, 0.0f}) && InkAt(screen, centre, {0.0f, sign * kArmSample});
        if (!armsDrawn) return false;
        for (const float otherSign : {-1.0f, 1.0f}) {
            const bool circlesDrawn = InkAt(screen, centre, {sign * innerDiagonal, otherSign * innerDiagonal}) &&
                                      InkAt(screen, centre, {sign * outerDiagonal, otherSign * outerDiagonal});
            const bool gapsEmpty =
                !InkAt(screen, centre, {sign * kInsideInnerCircle.dx, otherSign * kInsideInnerCircle.dy}) &&
                !InkAt(screen, centre, {sign * kInsideInnerCircle.dy, otherSign * kInsideInnerCircle.dx}) &&
                !InkAt(screen, centre, {sign * kBetweenCircles.dx, otherSign * kBetweenCircles.dy}) &&
                !InkAt(screen, centre, {sign * kBetweenCircles.dy, otherSign * kBetweenCircles.dx});
            if (!circlesDrawn || !gapsEmpty) return false;
        }
    }
    return true;
}

std::optional<int> TargetShown(const Bitmap& display) {
    std::optional<int> shown;
    for (int target = kFirstTarget; target <= kLastTarget; ++target) {
        const ScreenPointF centre = TargetCentreWithin(target, display.Width(), display.Height());
        if (ShowsTargetAt(display, centre)) {
            if (shown) return std::nullopt;
            shown = target;
        } else if (InkNear(display, static_cast<int>(std::lround(centre.x)), static_cast<int>(std::lround(centre.y)),
                           kPlaceReach)) {
            return std::nullopt;
        }
    }
    return shown;
}

std::optional<InkExtent> InstructionFirstLine(const Bitmap& display) {
    const int left = static_cast<int>(display.Width() * kTextLeftFraction);
    const int top = display.Height() / kTextTopDivisor;
    const int right = static_cast<int>(display.Width() * kTextRightFraction);
    return FindInk(
        display,
        PixelBox{left - kTextSlackBefore, top - kTextSlackBefore, right + kTextSlackAfter, top + kFirstLineHeight}, {});
}

}  // namespace e2e
