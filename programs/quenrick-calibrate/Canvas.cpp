/*
 * Draws fills, lines, circles and images into a 32-bit surface in memory. Outlines and filled
 * circles end in Plot, which stamps a square pen and leaves clipping to PlotPixel, so shapes may
 * run past the edges. A canvas without a surface, as after a width or height of zero or less,
 * ignores drawing.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int Whole(float coordinate) { return static_cast<int>(std::lround(coordinate)); }

}  // namespace

Canvas::Canvas(int width, int height) {
    if (width > 0 && height > 0)
        m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
}

// Reads the surface's format, so callers test m_surface first.
uint32_t Canvas::Pixel(Colour colour) const {
    return SDL_MapRGB(m_surface->format, colour.red, colour.green, colour.blue);
}

void Canvas::Fill(Colour colour) {
    if (m_surface) SDL_FillRect(m_surface.get(), nullptr, Pixel(colour));
}

void Canvas::FillRect(const SDL_Rect& rect, Colour colour) {
    if (m_surface) SDL_FillRect(m_surface.get(), &rect, Pixel(colour));
}

void Canvas::PlotPixel(int x, int y, uint32_t pixel) {
    // The write below goes straight into pixel memory, so this test is what keeps it inside the
    // surface.
    if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return;
    // The pitch is a row's length in bytes and may include padding, so the row is found in bytes
    // before the cast to pixels.
    auto* row = static_cast<uint8_t*>(m_surface->pixels) + static_cast<ptrdiff_t>(y) * m_surface->pitch;
    reinterpret_cast<uint32_t*>(row)[x] = pixel;
}

void Canvas::Plot(int x, int y, Colour colour, int penWidth) {
    if (!m_surface) return;
    const uint32_t pixel = Pixel(colour);
    // Width 3 covers offsets -1 to 1. An even width cannot be centred: width 2 covers 0 to 1, with
    // the extra pixel to the right and below.
    const int first = -(penWidth - 1) / 2;
    for (int dy = first; dy < first + penWidth; ++dy) {
        for (int dx = first; dx < first + penWidth; ++dx) PlotPixel(x + dx, y + dy, pixel);
    }
}

void Canvas::DrawLine(TargetCentre from, TargetCentre to, Colour colour, int penWidth) {
    // Bresenham between the end pixels: every step one pixel along the longer axis.
    int x = Whole(from.x);
    int y = Whole(from.y);
    const int endX = Whole(to.x);
    const int endY = Whole(to.y);
    const int spanX = std::abs(endX - x);
    const int spanY = -std::abs(endY - y);
    const int stepX = x < endX ? 1 : -1;
    const int stepY = y < endY ? 1 : -1;
    // spanY is negative, so the sum balances the two axes. From (0,0) to (4,2) it starts at 4 - 2
    // = 2, and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    int error = spanX + spanY;
    for (;;) {
        Plot(x, y, colour, penWidth);
        if (x == endX && y == endY) return;
        // Taken once, before either update, so both tests judge the same error; when both pass,
        // the step is diagonal.
        const int doubled = 2 * error;
        if (doubled >= spanY) {
            error += spanY;
            x += stepX;
        }
        if (doubled <= spanX) {
            error += spanX;
            y += stepY;
        }
    }
}

void Canvas::DrawCircle(TargetCentre centre, float radius, Colour colour, int penWidth) {
    // One pixel per column where the outline runs steeper than 45 degrees would leave gaps, so it is
    // walked both ways: a pixel per column, and a pixel per row.
    for (int x = static_cast<int>(std::ceil(centre.x - radius)); x <= static_cast<int>(std::floor(centre.x + radius));
         ++x) {
        // Half the chord at this column: radius 5, three pixels from the centre, gives 4. The max
        // keeps a rounding error at the rim from giving the root of a negative number.
        const float dy = std::sqrt(std::max(0.0f, radius * radius - (x - centre.x) * (x - centre.x)));
        Plot(x, Whole(centre.y - dy), colour, penWidth);
        Plot(x, Whole(centre.y + dy), colour, penWidth);
    }
    for (int y = static_cast<int>(std::ceil(centre.y - radius)); y <= static_cast<int>(std::floor(centre.y + radius));
         ++y) {
        const float dx = std::sqrt(std::max(0.0f, radius * radius - (y - centre.y) * (y - centre.y)));
        Plot(Whole(centre.x - dx), y, colour, penWidth);
        Plot(Whole(centre.x + dx), y, colour, penWidth);
    }
}

void Canvas::FillCircle(TargetCentre centre, float radius, Colour colour) {
    for (int y = static_cast<int>(std::ceil(centre.y - radius)); y <= static_cast<int>(std::floor(centre.y + radius));
         ++y) {
        const float dx = std::sqrt(std::max(0.0f, radius * radius - (y - centre.y) * (y - centre.y)));
        // One horizontal line per row, so the disc has no gaps: with radius 5 around (10,10), row
        // 13 runs from x 6 to 14.
        DrawLine({centre.x - dx, static_cast<float>(y)}, {centre.x + dx, static_cast<float>(y)}, colour);
    }
}

void Canvas::DrawRectOutline(const SDL_Rect& rect, Colour colour, int penWidth) {
    // The last column inside the rectangle: x 10 and width 5 give 14.
    const float right = static_cast<float>(rect.x + rect.w - 1);
    const float bottom = static_cast<float>(rect.y + rect.h - 1);
    const float left = static_cast<float>(rect.x);
    const float top = static_cast<float>(rect.y);
    DrawLine({left, top}, {right, top}, colour, penWidth);
    DrawLine({right, top}, {right, bottom}, colour, penWidth);
    DrawLine({right, bottom}, {left, bottom}, colour, penWidth);
    DrawLine({left, bottom}, {left, top}, colour, penWidth);
}

void Canvas::Blend(SDL_Surface* image, int x, int y) {
    if (!m_surface || !image) return;
    // A local rectangle, because SDL_BlitSurface writes the clipped area back into it.
    SDL_Rect at{x, y, image->w, image->h};
    // The mode is set on the image itself and stays there after the call.
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(image, nullptr, m_surface.get(), &at);
}
