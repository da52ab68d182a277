/*
 * Shows canvases on one display through an SDL window, a renderer and a texture. Open creates the
 * first two and passes them to the object, which destroys them; when a step fails, it leaves SDL's
 * message in `error`. The texture keeps the last picture, so Refresh can present it again without
 * a canvas. Touches are converted from window coordinates to the renderer's output pixels, in
 * which the texture is measured.
 */
#include "FullScreenWindow.h"

#include "TouchEvents.h"

#include <cmath>

std::unique_ptr<FullScreenWindow> FullScreenWindow::Open(int display, const char* title, std::string& error) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Placed on the display first, so that the window system makes it full screen there.
    SDL_Window* window = SDL_CreateWindow(title, bounds.x, bounds.y, bounds.w, bounds.h,
                                          SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS |
                                              SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    // Drawn in memory anyway (Canvas): the plain copy to the window needs no graphics driver. The console's
    // mode setting has no such copy; there SDL's accelerated renderer shows the canvas.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<FullScreenWindow>(new FullScreenWindow(window, renderer));
}

FullScreenWindow::FullScreenWindow(SDL_Window* window, SDL_Renderer* renderer)
    : m_window(window), m_renderer(renderer) {
    // With high DPI allowed, the output can have more pixels than the window has units, so its
    // size is asked for separately.
    SDL_GetRendererOutputSize(m_renderer, &m_width, &m_height);
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
    // The window was created hidden and appears only now, after the texture was made.
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
}

FullScreenWindow::~FullScreenWindow() {
    // The texture belongs to the renderer and the renderer to the window, so they go in this
    // order.
    if (m_texture) SDL_DestroyTexture(m_texture);
    SDL_DestroyRenderer(m_renderer);
    SDL_DestroyWindow(m_window);
}

void FullScreenWindow::Show(const Canvas& canvas) {
    const SDL_Surface* surface = canvas.Surface();
    // Replaces the whole texture, so the canvas must have its height and width and the same pixel
    // format.
    if (m_texture && surface) SDL_UpdateTexture(m_texture, nullptr, surface->pixels, surface->pitch);
    Present();
}

void FullScreenWindow::Refresh() { Present(); }

void FullScreenWindow::Present() {
    SDL_RenderClear(m_renderer);
    if (m_texture) SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

std::optional<PixelPoint> FullScreenWindow::TouchedPixel(const SDL_Event& event) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    const std::optional<WindowPoint> touch = TouchInWindow(event, windowWidth, windowHeight);
    if (!touch) return std::nullopt;
    // A window 960 wide with an output of 1920 gives a scale of 2, so a touch at 100.3 becomes
    // pixel 201. A window size of 0 keeps the scale at 1 instead of dividing by it.
    const float scaleX = windowWidth > 0 ? static_cast<float>(m_width) / windowWidth : 1.0f;
    const float scaleY = windowHeight > 0 ? static_cast<float>(m_height) / windowHeight : 1.0f;
    return PixelPoint{static_cast<int>(std::lround(touch->x * scaleX)),
                      static_cast<int>(std::lround(touch->y * scaleY))};
}
