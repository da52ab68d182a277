#pragma once
// A borderless window over the whole of one display, and the showing of a canvas in it. Whether it
// landed on that display is the window system's decision (a Wayland compositor may place it elsewhere):
// LandedDisplay tells where it is once it is shown.

#include "Canvas.h"
#include "TouchCheck.h"

#include <SDL.h>
#include <memory>
#include <optional>
#include <string>

class FullScreenWindow {
public:
    // nullptr when SDL cannot make the window or its renderer, with SDL's reason in `error`.
    static std::unique_ptr<FullScreenWindow> Open(int display, const char* title, std::string& error);
    ~FullScreenWindow();
    FullScreenWindow(const FullScreenWindow&) = delete;
    FullScreenWindow& operator=(const FullScreenWindow&) = delete;

    // The size in pixels, taken once as the window opens: what the targets are laid out from.
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The display that holds the window now.
    int LandedDisplay() const { return SDL_GetWindowDisplayIndex(m_window); }

    void Show(const Canvas& canvas);
    // Shows the last canvas again (the window system lost the window's contents).
    void Refresh();

    // The pixel of the canvas a touch landed on (TouchEvents); nothing for an event that is not a touch.
    // SDL's window coordinates and the canvas's pixels differ on a display the window system scales.
    std::optional<PixelPoint> TouchedPixel(const SDL_Event& event) const;

private:
    FullScreenWindow(SDL_Window* window, SDL_Renderer* renderer);
    void Present();

    SDL_Window* m_window;
    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0;
    int m_height = 0;
};
