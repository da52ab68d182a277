// On Linux the demo watches the program's own SDL events: the left button pressed in its window, or a
// finger on a touch screen, holds the frame's point. The watch runs on the thread that pumps the events
// and only sets the frame's touch state, which the frame guards itself.

#include "DemoFinger.h"

#include <SDL.h>

namespace {

void SetTouched(SimulatedFrame& frame, bool touched) {
    frame.ChangeSettings([touched](FrameSettings& s) { s.touched = touched; });
}

int WatchForFinger(void* userData, SDL_Event* event) {
    SimulatedFrame& frame = *static_cast<SimulatedFrame*>(userData);
    switch (event->type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event->button.button == SDL_BUTTON_LEFT) SetTouched(frame, event->type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_FINGERDOWN: SetTouched(frame, true); break;
    case SDL_FINGERUP: SetTouched(frame, false); break;
    default: break;
    }
    return 1;  // a watch's result is not looked at; the event goes on to the program
}

}  // namespace

void FollowDemoFinger(std::shared_ptr<SimulatedFrame> frame) {
    // The demo's frame is never destroyed (DemoFrame), so the watch may keep a plain pointer to it.
    SDL_AddEventWatch(WatchForFinger, frame.get());
}
