#pragma once
// Which of SDL's events is a touch, and where it landed in the window. A touch screen gives finger
// events; a frame that works as a pointer gives left-button presses. SDL also makes a press out of every
// finger: that copy is not taken, or each touch would count twice.

#include <SDL.h>
#include <optional>

struct WindowPoint {
    float x;
    float y;
};

// In SDL's window coordinates; nothing for any event that is not the start of a touch.
std::optional<WindowPoint> TouchInWindow(const SDL_Event& event, int windowWidth, int windowHeight);
