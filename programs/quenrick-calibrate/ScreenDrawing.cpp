/*
 * Draws the target and the touch mark from plain canvas lines and circles, each placed by its
 * centre.
 */
#include "ScreenDrawing.h"

void DrawTarget(Canvas& canvas, TargetCentre centre, float scale) {
    const float outer = kTargetOuterRadius * scale;
    const float inner = kTargetInnerRadius * scale;
    const float x = centre.x;
    const float y = centre.y;
    canvas.DrawLine({x - outer, y}, {x + outer, y}, kInk);
    canvas.DrawLine({x, y - outer}, {x, y + outer}, kInk);
    canvas.DrawCircle(centre, inner, kInk);
    canvas.DrawCircle(centre, outer, kInk);
}

void DrawTouchMark(Canvas& canvas, TargetCentre at, float reach, Colour colour) {
    // The strokes are a square's diagonals: at (100, 50) with a reach of 5, the first runs from
    // (95, 45) to (105, 55).
    canvas.DrawLine({at.x - reach, at.y - reach}, {at.x + reach, at.y + reach}, colour);
    canvas.DrawLine({at.x - reach, at.y + reach}, {at.x + reach, at.y - reach}, colour);
}
