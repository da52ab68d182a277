#include "SdlVideo.h"

#include <SDL.h>
#include <SDL_ttf.h>

std::unique_ptr<SdlVideo> SdlVideo::Start(const std::string& drivers, std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A calibration screen must not blank or lock while a person holds a target.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    // The touch that gives the window the focus is a touch of the check like any other: SDL drops it
    // otherwise.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Full screen on one display must not leave it when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The canvas is copied to the window as it is: no graphics driver (an OpenGL one costs half a second
    // to start and tens of megabytes) where the window system takes the pixels directly.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlVideo>(new SdlVideo());
}

SdlVideo::~SdlVideo() {
    TTF_Quit();
    SDL_Quit();
}

std::string SdlVideo::DriverName() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::vector<DisplayDescription> SdlVideo::Displays() const {
    std::vector<DisplayDescription> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int index = 0; index < count; ++index) {
        DisplayDescription display;
        display.index = index;
        const char* name = SDL_GetDisplayName(index);
        display.name = name ? name : "";
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(index, &bounds);
        display.left = bounds.x;
        display.top = bounds.y;
        display.width = bounds.w;
        display.height = bounds.h;
        // SDL knows the physical size only as a resolution, taken from the output's size in millimetres.
        float horizontalDpi = 0;
        float verticalDpi = 0;
        if (SDL_GetDisplayDPI(index, nullptr, &horizontalDpi, &verticalDpi) == 0) {
            display.widthMm = MillimetresAcross(bounds.w, horizontalDpi);
            display.heightMm = MillimetresAcross(bounds.h, verticalDpi);
        }
        displays.push_back(display);
    }
    return displays;
}
