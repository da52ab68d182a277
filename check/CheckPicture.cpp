#include "CheckPicture.h"

#include <algorithm>
#include <array>

namespace {

// The magnifications offered, each easy to read off the picture's legend.
constexpr std::array<int, 7> kMagnifications{1, 2, 5, 10, 20, 50, 100};
// The largest the magnified "Good" circle may be, as a share of the outline's shorter side: big enough
// to read a touch against, small enough that the five circles stay apart.
constexpr float kLimitShareOfOutline = 0.12f;

}  // namespace

CheckPicture LayOutCheckPicture(const CheckFigures& figures, const CheckScreen& screen, PictureBox box) {
    CheckPicture picture;
    if (screen.widthPx == 0 || screen.heightPx == 0) return picture;
    picture.scale = std::min(box.width / screen.widthPx, box.height / screen.heightPx);
    const float width = screen.widthPx * picture.scale;
    const float height = screen.heightPx * picture.scale;
    picture.outline =
        PictureBox{box.left + (box.width - width) / 2, box.top + (box.height - height) / 2, width, height};

    const float largestRadius = kLimitShareOfOutline * std::min(width, height);
    const float limitAtScale = static_cast<float>(figures.goodLimitPx) * picture.scale;
    for (const int magnification : kMagnifications) {
        if (limitAtScale * magnification > largestRadius) break;
        picture.magnification = magnification;
    }
    picture.limitRadius = limitAtScale * picture.magnification;

    const float offsetScale = picture.scale * picture.magnification;
    for (size_t i = 0; i < figures.touches.size(); ++i) {
        const TouchOffset& touch = figures.touches[i];
        const PixelPoint at = CheckTargetPixel(static_cast<int>(i) + 1, screen.widthPx, screen.heightPx);
        const TargetCentre target{picture.outline.left + at.x * picture.scale,
                                  picture.outline.top + at.y * picture.scale};
        picture.marks.push_back(CheckPicture::Mark{
            target, TargetCentre{target.x + touch.dx * offsetScale, target.y + touch.dy * offsetScale},
            touch.distancePx <= figures.goodLimitPx});
    }
    return picture;
}
