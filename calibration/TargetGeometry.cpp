#include "TargetGeometry.h"

namespace {

constexpr int kCornerCount = kLastTarget - kFirstTarget + 1;
constexpr uint32_t kOrientationCount = 4;

// Each quarter turn of the picture counter-clockwise on the panel brings the panel's corner k to where the
// desktop's next corner clockwise is: at Rotated90 the panel's top left shows at the desktop's top right.
int DesktopCornerOf(int panelCorner, DisplayOrientation orientation) {
    const int quarterTurns = static_cast<int>(orientation);
    return (panelCorner - kFirstTarget + quarterTurns) % kCornerCount + kFirstTarget;
}

}  // namespace

std::optional<TargetCentre> TargetCentreFor(int target, uint32_t screenWidth, uint32_t screenHeight) {
    const float nearX = static_cast<float>(screenWidth * kNearFraction);
    const float farX = static_cast<float>(screenWidth * kFarFraction);
    const float nearY = static_cast<float>(screenHeight * kNearFraction);
    const float farY = static_cast<float>(screenHeight * kFarFraction);
    switch (target) {
    case 1: return TargetCentre{nearX, nearY};
    case 2: return TargetCentre{farX, nearY};
    case 3: return TargetCentre{farX, farY};
    case 4: return TargetCentre{nearX, farY};
    default: return std::nullopt;
    }
}

DisplayOrientation DisplayOrientationFromValue(uint32_t value) {
    return value < kOrientationCount ? static_cast<DisplayOrientation>(value) : DisplayOrientation::Default;
}

std::optional<TargetCentre> PanelTargetCentreFor(int target, uint32_t screenWidth, uint32_t screenHeight,
                                                 DisplayOrientation orientation) {
    if (target < kFirstTarget || target > kLastTarget) return std::nullopt;
    return TargetCentreFor(DesktopCornerOf(target, orientation), screenWidth, screenHeight);
}
