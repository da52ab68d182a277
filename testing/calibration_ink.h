#pragma once
// Telling what a drawing put on a bitmap from the background it was drawn on.

#include "harness/bitmap.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A rectangle of pixels, its bounds included.
struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;

    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Dark enough to be the black pen or the body of a glyph; the grey edges of smoothed glyphs are not.
bool IsInk(e2e::Rgb pixel);

// Whether ink lies within `reach` pixels of (x, y) across and down.
bool InkNear(const e2e::Bitmap& image, int x, int y, int reach);

struct InkExtent {
    PixelBox bounds;
    int count;
};

// The ink inside `region` and outside every `excluded` box; nullopt when there is none.
std::optional<InkExtent> FindInk(const e2e::Bitmap& image, PixelBox region, const std::vector<PixelBox>& excluded);

// Pixels of `region` that are not the background although `mayBeDrawn` says nothing belongs there:
// empty when there are none, otherwise how many and the first of them, for a failure message.
std::string StrayPixels(const e2e::Bitmap& image, e2e::Rgb background, PixelBox region,
                        const std::function<bool(int x, int y)>& mayBeDrawn);
