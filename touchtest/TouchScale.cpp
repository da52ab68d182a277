/*
 * Maps a frame's logical units to millimetres in proportion to the axis maxima; ScaleOf picks the
 * size that At scales to and FromEdge measures against.
 */
#include "TouchScale.h"

#include <algorithm>

PointMm TouchScale::At(int64_t x, int64_t y) const {
    return PointMm{double(x) * size.width / double(xMaximum), double(y) * size.height / double(yMaximum)};
}

double TouchScale::FromEdge(PointMm point) const {
    return std::min({point.x, size.width - point.x, point.y, size.height - point.y});
}

TouchScale ScaleOf(const TouchSourceFacts& frame, std::optional<SizeMm> screen) {
    TouchScale scale;
    // At least 1, since At divides by it.
    scale.xMaximum = std::max<int64_t>(frame.xMaximum, 1);
    scale.yMaximum = std::max<int64_t>(frame.yMaximum, 1);
    if (frame.widthMm && frame.heightMm) {
        scale.source = TouchScale::Source::Frame;
        scale.size = SizeMm{*frame.widthMm, *frame.heightMm};
    } else if (screen && screen->width > 0 && screen->height > 0) {
        scale.source = TouchScale::Source::Screen;
        scale.size = *screen;
    }
    // With neither size the source stays None and At gives 0, 0.
    return scale;
}
