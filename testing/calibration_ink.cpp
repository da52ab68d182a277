/*
 * Searches bitmaps pixel by pixel for what was drawn. Each search first clips its box to the
 * image, so callers may pass boxes that hang over an edge. Ink is judged by darkness alone, while
 * StrayPixels counts whatever differs from the exact background colour, however light.
 */
#include "calibration_ink.h"

#include <algorithm>
#include <sstream>

namespace {

// Each channel at most this: black and the dark greys at the heart of a smoothed stroke.
constexpr int kInkLevel = 0x80;

// Bounds are inclusive, so the last column is the width less one. In an image 100 wide, 95 to 110
// becomes 95 to 99, while 120 to 130 becomes 120 to 99, which the callers' loops take as empty.
PixelBox ClippedTo(const e2e::Bitmap& image, PixelBox box) {
    return PixelBox{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, image.Width() - 1),
                    std::min(box.bottom, image.Height() - 1)};
}

}  // namespace

// All three channels must be low: pure red is not ink, though its green and blue are 0.
bool IsInk(e2e::Rgb pixel) { return pixel.red <= kInkLevel && pixel.green <= kInkLevel && pixel.blue <= kInkLevel; }

bool InkNear(const e2e::Bitmap& image, int x, int y, int reach) {
    const PixelBox around = ClippedTo(image, PixelBox{x - reach, y - reach, x + reach, y + reach});
    for (int row = around.top; row <= around.bottom; ++row) {
        for (int column = around.left; column <= around.right; ++column) {
            if (IsInk(image.Pixel(column, row))) return true;
        }
    }
    return false;
}

std::optional<InkExtent> FindInk(const e2e::Bitmap& image, PixelBox region, const std::vector<PixelBox>& excluded) {
    std::optional<InkExtent> found;
    const PixelBox area = ClippedTo(image, region);
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const auto covers = [x, y](const PixelBox& box) { return box.Contains(x, y); };
            const bool isExcluded = std::any_of(excluded.begin(), excluded.end(), covers);
            if (isExcluded || !IsInk(image.Pixel(x, y))) continue;
            // The first ink pixel starts a box of its own with count 0, and the lines below then
            // count it like the later ones. Ink at (7, 4) and (3, 5) ends as left 3, top 4, right
            // 7, bottom 5, count 2.
            if (!found) {
                found = InkExtent{PixelBox{x, y, x, y}, 0};
            }
            PixelBox& bounds = found->bounds;
            bounds = PixelBox{std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x),
                              std::max(bounds.bottom, y)};
            ++found->count;
        }
    }
    return found;
}

std::string StrayPixels(const e2e::Bitmap& image, e2e::Rgb background, PixelBox region,
                        const std::function<bool(int x, int y)>& mayBeDrawn) {
    int count = 0;
    std::ostringstream first;
    const PixelBox area = ClippedTo(image, region);
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const e2e::Rgb pixel = image.Pixel(x, y);
            if (pixel == background || mayBeDrawn(x, y)) continue;
            // Rows run from the top and columns from the left, so the pixel named is the leftmost
            // of the topmost stray row.
            if (count++ == 0) first << "first at (" << x << ", " << y << ") " << pixel;
        }
    }
    if (count == 0) return {};
    return std::to_string(count) + " stray pixels, " + first.str();
}
