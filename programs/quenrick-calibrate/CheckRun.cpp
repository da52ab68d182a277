/*
 * Runs the check's targets: the loop turns events into touched pixels and hands them to
 * TouchCheck, which judges them and holds the progress. Pane holds just the laid-out instruction
 * and paints the whole canvas from the check's state, so after a taken touch one more Draw shows
 * the new mark and the next target.
 */
#include "CheckRun.h"

#include "CheckPaneLayout.h"
#include "ScreenDrawing.h"
#include "ScreenEvents.h"

#include <limits>

namespace {

class Pane {
public:
    Pane(const TextFont* font, std::u32string_view instruction) : m_font(font) {
        // One line, as wide as it is.
        if (m_font) m_line = m_font->LayOut(instruction, std::numeric_limits<float>::max());
        // The width stays 0 when there is no line to centre.
        if (m_font && !m_line.empty()) m_lineWidth = m_font->Measure(instruction);
    }

    void Draw(Canvas& canvas, const TouchCheck& check) const {
        canvas.Fill(kBackground);
        if (m_font) m_font->Draw(canvas, m_line, (canvas.Width() - m_lineWidth) / 2, kPaneInstructionTop, kInk);
        for (const PixelPoint& landing : check.Landings())
            DrawTouchMark(canvas, TargetCentre{static_cast<float>(landing.x), static_cast<float>(landing.y)},
                          kTouchMarkReach, kInk);
        const CheckScreen& screen = check.Screen();
        if (const auto centre = CheckTargetCentre(check.CurrentTarget(), screen.widthPx, screen.heightPx))
            DrawTarget(canvas, *centre);
    }

private:
    // Not owned, and null when the line is left out; the font must outlive the pane.
    const TextFont* m_font;
    std::vector<TextLine> m_line;
    float m_lineWidth = 0;
};

}  // namespace

std::optional<CheckFigures> RunCheckTargets(FullScreenWindow& window, const CheckScreen& screen, const TextFont* font,
                                            std::u32string_view instruction, const StopSignals& signals) {
    TouchCheck check(screen);
    const Pane pane(font, instruction);
    Canvas canvas(window.Width(), window.Height());
    pane.Draw(canvas, check);
    window.Show(canvas);
    while (!signals.Requested()) {
        SDL_Event event;
        // Wakes up without an event too, so that the loop condition sees a stop signal.
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(StopSignals::kPollInterval.count()))) continue;
        if (AsksToEnd(event)) return std::nullopt;
        if (AsksToRepaint(event)) window.Refresh();
        const std::optional<PixelPoint> touch = window.TouchedPixel(event);
        if (!touch) continue;
        switch (check.Touch(*touch)) {
        case TouchCheck::Outcome::Misclick: break;
        case TouchCheck::Outcome::Taken:
            pane.Draw(canvas, check);
            window.Show(canvas);
            break;
        // Returns without another Draw, so the last landing is not shown on the pane.
        case TouchCheck::Outcome::Finished: return check.Figures();
        }
    }
    return std::nullopt;
}
