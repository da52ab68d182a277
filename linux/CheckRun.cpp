/*
 * Runs the touch check's targets on the full-screen window and returns the figures once the last
 * one is taken. TouchCheck holds all the progress: each touch goes to it, and its outcome decides
 * whether to redraw, carry on or finish. An empty result means that the user or a stop signal
 * ended the check early.
 */
#include "CheckRun.h"

#include "ScreenDrawing.h"
#include "ScreenEvents.h"

namespace {

// Half the span of the cross that marks where a touch landed, as on the Windows pane.
constexpr float kTouchMarkReach = 6.0f;

// Redraws the whole picture from the check's state, so nothing needs erasing when the target moves
// on. Without a centre for the current target only the landings appear.
void DrawCheck(Canvas& canvas, const TouchCheck& check) {
    canvas.Fill(kBackground);
    for (const PixelPoint& landing : check.Landings())
        DrawTouchMark(canvas, TargetCentre{static_cast<float>(landing.x), static_cast<float>(landing.y)},
                      kTouchMarkReach, kInk);
    const CheckScreen& screen = check.Screen();
    if (const auto centre = CheckTargetCentre(check.CurrentTarget(), screen.widthPx, screen.heightPx))
        DrawTarget(canvas, *centre);
}

}  // namespace

std::optional<CheckFigures> RunCheckTargets(FullScreenWindow& window, const CheckScreen& screen,
                                            const StopSignals& signals) {
    TouchCheck check(screen);
    Canvas canvas(window.Width(), window.Height());
    DrawCheck(canvas, check);
    window.Show(canvas);
    while (!signals.Requested()) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(StopSignals::kPollInterval.count()))) continue;
        if (AsksToEnd(event)) return std::nullopt;
        if (AsksToRepaint(event)) window.Refresh();
        const std::optional<PixelPoint> touch = window.TouchedPixel(event);
        if (!touch) continue;
        switch (check.Touch(*touch)) {
        // A misclick changes nothing on the screen, so the same target keeps waiting.
        case TouchCheck::Outcome::Misclick: break;
        case TouchCheck::Outcome::Taken:
            DrawCheck(canvas, check);
            window.Show(canvas);
            break;
        // Returns without another redraw, so the final landing is not drawn here.
        case TouchCheck::Outcome::Finished: return check.Figures();
        }
    }
    return std::nullopt;
}
