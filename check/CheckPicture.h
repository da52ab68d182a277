#pragma once
// The check's result as a picture a person takes in at a glance: the screen's outline to scale inside a
// box, the five targets, each touch joined to its target with the offset magnified, and the "Good"
// limit as a circle around each target at the same magnification. Portable: any renderer draws it.

#include "TouchCheck.h"

#include <vector>

struct PictureBox {
    float left;
    float top;
    float width;
    float height;
};

struct CheckPicture {
    PictureBox outline;  // the screen to scale, centred in the box given
    float scale = 0;     // picture pixels per screen pixel
    // Offsets are drawn this many times larger than the outline's scale, so that a few pixels show.
    int magnification = 1;
    float limitRadius = 0;  // the "Good" limit around each target, magnified, in picture pixels
    struct Mark {
        TargetCentre target;  // in picture pixels
        TargetCentre touch;   // the target plus the magnified offset
        bool withinLimit;
    };
    std::vector<Mark> marks;  // one per touch, in target order
};

CheckPicture LayOutCheckPicture(const CheckFigures& figures, const CheckScreen& screen, PictureBox box);
