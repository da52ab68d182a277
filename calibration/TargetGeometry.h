#pragma once
// Where the calibration targets stand on a screen of a given size, and what they are made of; and where
// they go on a display that is turned, so that each still lies at the panel's own corner.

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

// How the desktop is turned on a display, by the numbers the display settings report: the picture is
// drawn on the panel that many quarter turns counter-clockwise (portrait is Rotated90).
enum class DisplayOrientation : uint32_t { Default = 0, Rotated90 = 1, Rotated180 = 2, Rotated270 = 3 };

// A value outside 0 to 3 is taken for the default, as is a display whose orientation cannot be read:
// the targets then stand where they always stood.
DisplayOrientation DisplayOrientationFromValue(uint32_t value);

// Where target 1 to 4 is drawn so that it lies on the panel's own corner 1 to 4 (clockwise from the
// panel's native top left) whatever the orientation: the frame reports touches in the panel's native
// orientation, and Windows turns them with the display. Only the order of the four places changes, as
// 10 % and 90 % are symmetric. nullopt for any other number, as above.
std::optional<TargetCentre> PanelTargetCentreFor(int target, uint32_t screenWidth, uint32_t screenHeight,
                                                 DisplayOrientation orientation);
