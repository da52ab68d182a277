/*
 * Sorts SDL events into those that end a screen and those that need its picture shown again;
 * neither function keeps state, so they may be asked in either order.
 */
#include "ScreenEvents.h"

bool AsksToEnd(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        return key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_KP_ENTER;
    }
    case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
    default: return false;
    }
}

bool AsksToRepaint(const SDL_Event& event) {
    // The window field is filled for window events alone, so the type is checked before it is
    // read.
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED: return true;
    default: return false;
    }
}
