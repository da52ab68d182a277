#include "CheckPicture.h"

#include <algorithm>
#include <cmath>

namespace {

// Shares of the box's shorter side: the room kept around the outline for circles and touches that reach
// past the monitor's edge, and half the span of a target's cross.
constexpr double kMarginShare = 0.1;
constexpr double kCrossReachShare = 0.025;
constexpr int kMinimumCrossReach = 3;
constexpr int kMinimumTouchRadius = 2;
// Lines are one pixel wide up to a box this many pixels high (or wide), two up to twice that, and so on.
constexpr double kPixelsPerLineWidth = 200.0;

struct Box {
    int width;
    int height;

    // Whether a disc of the given radius about (x, y) lies wholly on the box's pixels.
    bool Holds(double x, double y, double radius) const {
        return x - radius >= 0 && y - radius >= 0 && x + radius <= width - 1 && y + radius <= height - 1;
    }
};

// From the monitor's pixels to the box's, the outline's top-left corner being the monitor's origin.
struct Scaling {
    double scale;
    double left;
    double top;

    double X(double screenX) const { return left + screenX * scale; }
    double Y(double screenY) const { return top + screenY * scale; }
    PicturePoint Pixel(double screenX, double screenY) const {
        return PicturePoint{static_cast<int>(std::lround(X(screenX))), static_cast<int>(std::lround(Y(screenY)))};
    }
};

PixelPoint TargetOf(size_t touchIndex, const CheckScreen& screen) {
    return CheckTargetPixel(static_cast<int>(touchIndex) + 1, screen.widthPx, screen.heightPx);
}

bool Fits(int magnification, const CheckFigures& figures, const CheckScreen& screen, const Scaling& scaling,
          const Box& box, int touchRadius) {
    const double limitRadius = magnification * figures.goodLimitPx * scaling.scale;
    for (size_t i = 0; i < figures.touches.size(); ++i) {
        const PixelPoint target = TargetOf(i, screen);
        const TouchOffset& offset = figures.touches[i];
        const double touchX = target.x + static_cast<double>(magnification) * offset.dx;
        const double touchY = target.y + static_cast<double>(magnification) * offset.dy;
        if (!box.Holds(scaling.X(target.x), scaling.Y(target.y), limitRadius)) return false;
        if (!box.Holds(scaling.X(touchX), scaling.Y(touchY), touchRadius)) return false;
    }
    return true;
}

}  // namespace

CheckPicture LayOutCheckPicture(const CheckFigures& figures, const CheckScreen& screen, int boxWidth, int boxHeight) {
    CheckPicture picture;
    if (screen.widthPx == 0 || screen.heightPx == 0 || boxWidth <= 0 || boxHeight <= 0) return picture;
    const Box box{boxWidth, boxHeight};
    const int shorterSide = std::min(boxWidth, boxHeight);
    const double margin = shorterSide * kMarginShare;
    const double scale = std::min((boxWidth - 2 * margin) / screen.widthPx, (boxHeight - 2 * margin) / screen.heightPx);
    if (scale <= 0) return picture;

    const int outlineWidth = static_cast<int>(std::lround(screen.widthPx * scale));
    const int outlineHeight = static_cast<int>(std::lround(screen.heightPx * scale));
    picture.outline.left = (boxWidth - outlineWidth) / 2;
    picture.outline.top = (boxHeight - outlineHeight) / 2;
    picture.outline.right = picture.outline.left + outlineWidth;
    picture.outline.bottom = picture.outline.top + outlineHeight;
    const Scaling scaling{scale, static_cast<double>(picture.outline.left), static_cast<double>(picture.outline.top)};

    picture.crossReach = std::max(kMinimumCrossReach, static_cast<int>(std::lround(shorterSide * kCrossReachShare)));
    picture.touchRadius = std::max(kMinimumTouchRadius, (picture.crossReach + 1) / 2);
    picture.lineWidth = std::max(1, static_cast<int>(std::lround(shorterSide / kPixelsPerLineWidth)));

    const auto fitting =
        std::find_if(std::begin(kPictureMagnifications), std::end(kPictureMagnifications),
                     [&](int factor) { return Fits(factor, figures, screen, scaling, box, picture.touchRadius); });
    picture.magnification = fitting != std::end(kPictureMagnifications) ? *fitting : 1;
    picture.limitRadius =
        std::max(1, static_cast<int>(std::lround(picture.magnification * figures.goodLimitPx * scale)));

    const int labelDistance = picture.crossReach + std::max(1, picture.crossReach / 2);
    for (size_t i = 0; i < figures.touches.size(); ++i) {
        const PixelPoint target = TargetOf(i, screen);
        const TouchOffset& offset = figures.touches[i];
        PictureMark mark{};
        mark.target = static_cast<int>(i) + 1;
        mark.centre = scaling.Pixel(target.x, target.y);
        mark.touch = scaling.Pixel(target.x + static_cast<double>(picture.magnification) * offset.dx,
                                   target.y + static_cast<double>(picture.magnification) * offset.dy);
        mark.withinLimit = WithinGoodLimit(offset.distancePx, figures);
        // Clear of a line that runs sideways from the target; for a touch straight above or below it, on
        // the side away from the monitor's centre (the centre target's goes left).
        const bool leftColumn = 2 * static_cast<int64_t>(target.x) <= static_cast<int64_t>(screen.widthPx);
        mark.labelLeft = offset.dx != 0 ? offset.dx > 0 : leftColumn;
        mark.labelAnchor =
            PicturePoint{mark.centre.x + (mark.labelLeft ? -labelDistance : labelDistance), mark.centre.y};
        picture.marks.push_back(mark);
    }
    return picture;
}
