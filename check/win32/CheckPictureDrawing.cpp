/*
 * Paints a laid-out CheckPicture in layers, each over the ones before: background, monitor, limit
 * circles, touches, targets, numbers. Positions arrive in the box's own coordinates and pass
 * through Placed, which adds the box's corner. Pens, brushes and fonts are selected by scoped
 * objects inside each layer, so what the layers depend on is their order.
 */
#include "CheckPictureDrawing.h"

#include "Dc.h"

#include <string>

namespace {

constexpr COLORREF Gdi(PictureColour colour) { return RGB(colour.red, colour.green, colour.blue); }

constexpr COLORREF kMonitorEdge = Gdi(kPictureMonitorEdge);
constexpr COLORREF kLimitCircle = Gdi(kPictureLimitCircle);
constexpr COLORREF kTarget = Gdi(kPictureTarget);
constexpr COLORREF kWithinLimit = Gdi(kPictureWithinLimit);
constexpr COLORREF kBeyondLimit = Gdi(kPictureBeyondLimit);
constexpr COLORREF kLabel = Gdi(kPictureTarget);
// Far more than a target's number needs, in pixels.
constexpr int kLabelRoom = 100;

HGDIOBJ MakePen(COLORREF colour, int width) { return ::CreatePen(PS_SOLID, width, colour); }

// The picture's coordinates are the box's own; the box may stand anywhere in the context.
struct Placed {
    POINT origin;
    int X(int x) const { return origin.x + x; }
    int Y(int y) const { return origin.y + y; }
};

// Ellipse leaves out the right and bottom edges of its rectangle, hence the + 1: radius 3 around x
// = 10 passes 7 and 14 and covers 7 to 13. The caller's selected pen and brush decide edge and
// filling.
void DrawDisc(HDC dc, const Placed& at, PicturePoint centre, int radius) {
    ::Ellipse(dc, at.X(centre.x - radius), at.Y(centre.y - radius), at.X(centre.x + radius + 1),
              at.Y(centre.y + radius + 1));
}

void DrawCross(HDC dc, const Placed& at, PicturePoint centre, int reach) {
    // LineTo stops one pixel short of its end point.
    ::MoveToEx(dc, at.X(centre.x - reach), at.Y(centre.y), nullptr);
    ::LineTo(dc, at.X(centre.x + reach + 1), at.Y(centre.y));
    ::MoveToEx(dc, at.X(centre.x), at.Y(centre.y - reach), nullptr);
    ::LineTo(dc, at.X(centre.x), at.Y(centre.y + reach + 1));
}

void DrawMonitor(HDC dc, const Placed& at, const CheckPicture& picture) {
    // The pen is declared before its selection and so is destroyed after it: a GDI object must not
    // be deleted while a context still has it selected. The other layers keep the same order.
    const OwnedGdiObject pen(MakePen(kMonitorEdge, picture.lineWidth));
    const ScopedGdiSelection penSelection(dc, pen.Get());
    // The white brush fills the whole outline, so this layer has to come before everything drawn
    // inside it.
    const ScopedGdiSelection brushSelection(dc, ::GetStockObject(WHITE_BRUSH));
    const PictureRect& outline = picture.outline;
    ::Rectangle(dc, at.X(outline.left), at.Y(outline.top), at.X(outline.right), at.Y(outline.bottom));
}

void DrawLimitCircles(HDC dc, const Placed& at, const CheckPicture& picture) {
    const OwnedGdiObject pen(MakePen(kLimitCircle, picture.lineWidth));
    const ScopedGdiSelection penSelection(dc, pen.Get());
    // A hollow brush, so that a circle does not paint over the monitor or a neighbouring circle.
    const ScopedGdiSelection brushSelection(dc, ::GetStockObject(NULL_BRUSH));
    for (const PictureMark& mark : picture.marks) DrawDisc(dc, at, mark.centre, picture.limitRadius);
}

void DrawTargets(HDC dc, const Placed& at, const CheckPicture& picture) {
    const OwnedGdiObject pen(MakePen(kTarget, picture.lineWidth));
    const ScopedGdiSelection penSelection(dc, pen.Get());
    for (const PictureMark& mark : picture.marks) DrawCross(dc, at, mark.centre, picture.crossReach);
}

// Each touch in its verdict's colour: the line from its target, then a dot where it landed.
void DrawTouches(HDC dc, const Placed& at, const CheckPicture& picture) {
    // One pass per verdict makes pen and brush once per colour instead of once per touch. Touches
    // beyond the limit come second and stay on top where marks overlap.
    for (const bool within : {true, false}) {
        const COLORREF colour = within ? kWithinLimit : kBeyondLimit;
        const OwnedGdiObject pen(MakePen(colour, picture.lineWidth));
        const OwnedGdiObject brush(::CreateSolidBrush(colour));
        const ScopedGdiSelection penSelection(dc, pen.Get());
        const ScopedGdiSelection brushSelection(dc, brush.Get());
        for (const PictureMark& mark : picture.marks) {
            if (mark.withinLimit != within) continue;
            ::MoveToEx(dc, at.X(mark.centre.x), at.Y(mark.centre.y), nullptr);
            ::LineTo(dc, at.X(mark.touch.x), at.Y(mark.touch.y));
            // The dot is centred on the line's end, so the last pixel that LineTo omits does not
            // show.
            DrawDisc(dc, at, mark.touch, picture.touchRadius);
        }
    }
}

void DrawLabels(HDC dc, const Placed& at, const CheckPicture& picture, HFONT font) {
    const ScopedDcState state(dc);
    // With no font given, the context's current one is selected again, which changes nothing.
    const ScopedGdiSelection fontSelection(dc, font ? font : ::GetCurrentObject(dc, OBJ_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kLabel);
    for (const PictureMark& mark : picture.marks) {
        const std::wstring number = std::to_wstring(mark.target);
        // A one-line text centred on the anchor's height needs no measuring: a box reaching well past it
        // on every side but the anchor's, and no clipping.
        const int x = at.X(mark.labelAnchor.x);
        const int y = at.Y(mark.labelAnchor.y);
        // For an anchor at x = 200 a left label gets the box 100 to 200 and its text ends at 200;
        // a right one gets 200 to 300 and starts at 200.
        RECT line{mark.labelLeft ? x - kLabelRoom : x, y - kLabelRoom, mark.labelLeft ? x : x + kLabelRoom,
                  y + kLabelRoom};
        ::DrawTextW(dc, number.c_str(), static_cast<int>(number.size()), &line,
                    (mark.labelLeft ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    }
}

}  // namespace

void DrawCheckPicture(HDC dc, const RECT& box, const CheckPicture& picture, HFONT labelFont) {
    ::FillRect(dc, &box, ::GetSysColorBrush(COLOR_BTNFACE));
    // An outline without width leaves just the background.
    if (picture.outline.right <= picture.outline.left) return;
    const Placed at{POINT{box.left, box.top}};
    DrawMonitor(dc, at, picture);
    DrawLimitCircles(dc, at, picture);
    DrawTouches(dc, at, picture);
    // Drawn after the touches, so that a dot landing on its target does not hide the cross.
    DrawTargets(dc, at, picture);
    DrawLabels(dc, at, picture, labelFont);
}
