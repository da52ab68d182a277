/*
 * Takes the start of a touch from a finger or a left-button press and gives its place in window
 * coordinates; moves and releases yield nothing.
 */
#include "TouchEvents.h"

std::optional<WindowPoint> TouchInWindow(const SDL_Event& event, int windowWidth, int windowHeight) {
    switch (event.type) {
    // On a window 800 wide, an x of 0.5 becomes 400.
    case SDL_FINGERDOWN:
        // Fingers come in fractions of the window.
        return WindowPoint{event.tfinger.x * windowWidth, event.tfinger.y * windowHeight};
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return WindowPoint{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    default: return std::nullopt;
    }
}
