#pragma once
// Where the calibration targets stand on a screen of a given size, and what they are made of.

#include <cstdint>
#include <optional>

inline constexpr int kFirstTarget = 1;
inline constexpr int kLastTarget = 4;
// The target number once the fourth point is acknowledged: nothing is drawn and the window finishes.
inline constexpr int kTargetDone = kLastTarget + 1;

// Fractions of the screen at which the targets stand.
inline constexpr double kNearFraction = 0.1;
inline constexpr double kFarFraction = 0.9;

// The cross's half-length, which is also the outer circle's radius, and the inner circle's radius.
inline constexpr float kTargetOuterRadius = 40.0f;
inline constexpr float kTargetInnerRadius = 20.0f;

// A centre left of this is only drawn while the window has not yet taken the screen's size.
inline constexpr float kMinimumDrawableX = 0.01f;

struct TargetCentre {
    float x;
    float y;
};

// The centre of target 1 to 4 (clockwise from the top left), in single precision and never rounded to
// whole pixels; nullopt for any other number, which means the calibration is finished.
std::optional<TargetCentre> TargetCentreFor(int target, uint32_t screenWidth, uint32_t screenHeight);
