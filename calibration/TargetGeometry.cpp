#include "TargetGeometry.h"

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
