#pragma once
// The events every screen of the program answers the same way.

#include <SDL.h>

// Escape or Enter (as the Windows window's cancel and OK), the window system's close, or the end of the
// session: the screen ends.
bool AsksToEnd(const SDL_Event& event);

// The window system lost the window's contents (or showed it anew): they are shown again.
bool AsksToRepaint(const SDL_Event& event);
