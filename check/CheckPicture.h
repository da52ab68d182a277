#pragma once
// The check's result as a picture: the monitor's outline to scale in a box of the result dialog, the five
// targets, each touch joined to its target, and a circle for the "Good" limit around each target. Offsets
// and the limit are magnified alike, by the largest of a few factors that keeps everything in the box, so
// that a few pixels show. Portable: the dialog only draws what this lays out, in the box's own pixels.

#include "TouchCheck.h"

#include <cstdint>
#include <vector>

// The picture's colours, for every renderer: the monitor's edge, the "Good" limit's circles, the targets
// and their numbers, and each touch in its verdict's colour.
struct PictureColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};
inline constexpr PictureColour kPictureMonitorEdge{96, 96, 96};
inline constexpr PictureColour kPictureMonitorFace{255, 255, 255};
inline constexpr PictureColour kPictureLimitCircle{176, 176, 176};
inline constexpr PictureColour kPictureTarget{0, 0, 0};
inline constexpr PictureColour kPictureWithinLimit{0, 140, 0};
inline constexpr PictureColour kPictureBeyondLimit{210, 0, 0};

// The factors tried, largest first; the last always fits, as every touch lies on the monitor.
inline constexpr int kPictureMagnifications[] = {10, 5, 2, 1};

struct PicturePoint {
    int x;
    int y;
};

// Right and bottom exclusive.
struct PictureRect {
    int left;
    int top;
    int right;
    int bottom;
};

struct PictureMark {
    int target;  // 1 to 5
    PicturePoint centre;
    PicturePoint touch;  // the touch, its offset from the target magnified
    bool withinLimit;    // the touch counts as Good
    // The target's number stands beside the target's cross, level with it, on the side the touch's line
    // does not take, within the outline: the text ends at the anchor when it stands left, and starts
    // there when it stands right.
    PicturePoint labelAnchor;
    bool labelLeft;
};

struct CheckPicture {
    int magnification = 1;
    PictureRect outline{};           // the monitor
    int limitRadius = 0;             // the "Good" limit around each target, magnified
    int crossReach = 0;              // half the span of a target's cross
    int touchRadius = 0;             // the dot where a touch landed
    int lineWidth = 1;               // of every line, grown with the box so that it scales with the dialog
    std::vector<PictureMark> marks;  // one per touch, in target order
};

// Lays the picture out in a box of the given size in pixels, its origin at (0, 0). Everything grows with
// the box, so a box laid out in dialog units scales with the DPI. A screen or a box without area gives
// a picture with nothing in it.
CheckPicture LayOutCheckPicture(const CheckFigures& figures, const CheckScreen& screen, int boxWidth, int boxHeight);
