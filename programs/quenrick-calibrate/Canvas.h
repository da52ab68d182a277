#pragma once
// The picture of a screen, made in memory the same way whatever shows it (X11, Wayland, the console's
// mode setting): one pixel wide lines and circles without smoothing, as the Windows tool draws its
// targets, and text blended in from the font renderer.

#include "TargetGeometry.h"

#include <SDL.h>
#include <cstdint>
#include <memory>

struct Colour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

class Canvas {
public:
    // A canvas of no size draws nothing.
    Canvas(int width, int height);

    int Width() const { return m_surface ? m_surface->w : 0; }
    int Height() const { return m_surface ? m_surface->h : 0; }
    const SDL_Surface* Surface() const { return m_surface.get(); }

    void Fill(Colour colour);
    void FillRect(const SDL_Rect& rect, Colour colour);
    // Points off the canvas are left out. A pen wider than one pixel covers a square of its width
    // around each point of the one-pixel figure.
    void Plot(int x, int y, Colour colour, int penWidth = 1);
    // Between the pixels that hold the two ends, both included.
    void DrawLine(TargetCentre from, TargetCentre to, Colour colour, int penWidth = 1);
    void DrawCircle(TargetCentre centre, float radius, Colour colour, int penWidth = 1);
    void FillCircle(TargetCentre centre, float radius, Colour colour);
    void DrawRectOutline(const SDL_Rect& rect, Colour colour, int penWidth = 1);
    // Blends a surface with an alpha channel (rendered text) in at (x, y).
    void Blend(SDL_Surface* image, int x, int y);

private:
    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    uint32_t Pixel(Colour colour) const;
    void PlotPixel(int x, int y, uint32_t pixel);

    std::unique_ptr<SDL_Surface, SurfaceFree> m_surface;
};
