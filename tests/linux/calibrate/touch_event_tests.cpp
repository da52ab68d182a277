// Which SDL events the check takes as touches, and where they land in the window.
#include "TouchEvents.h"

#include <doctest/doctest.h>
#include <string>

namespace {

// event{} clears the whole SDL union, so fields not set here read as zero. x and y are fractions
// of the window, as SDL gives them for touches, not pixels.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// x and y are pixels here, unlike in Finger. The default which of 0 stands for an ordinary mouse;
// SDL_TOUCH_MOUSEID marks a press SDL derives from a finger.
SDL_Event Button(Uint32 type, Uint8 button, Sint32 x, Sint32 y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

}  // namespace

TEST_CASE("touches: a finger down in fractions of the window, a left press of a pointer, nothing else") {
    struct Case {
        const char* name;
        SDL_Event event;
        std::optional<WindowPoint> expected;
    };
    // In a window of 1024 by 768 the finger lands at 0.1 * 1024 = 102.4 and 0.5 * 768 = 384. The
    // last case is that same touch reported again as a mouse press; taking both would count it
    // twice.
    const Case cases[] = {
        {"finger down", Finger(SDL_FINGERDOWN, 0.1f, 0.5f), WindowPoint{102.4f, 384.0f}},
        {"finger up", Finger(SDL_FINGERUP, 0.1f, 0.5f), std::nullopt},
        {"finger moving", Finger(SDL_FINGERMOTION, 0.1f, 0.5f), std::nullopt},
        {"left press", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 922, 77), WindowPoint{922.0f, 77.0f}},
        {"left release", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 922, 77), std::nullopt},
        {"right press", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 922, 77), std::nullopt},
        {"the press SDL makes of a finger", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 102, 384, SDL_TOUCH_MOUSEID),
         std::nullopt},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        const std::optional<WindowPoint> touch = TouchInWindow(c.event, 1024, 768);
        REQUIRE(touch.has_value() == c.expected.has_value());
        // The REQUIRE above has shown that both are set or both empty, so past this line both can
        // be dereferenced.
        if (!touch) continue;
        CHECK(touch->x == doctest::Approx(c.expected->x));
        CHECK(touch->y == doctest::Approx(c.expected->y));
    }
}
