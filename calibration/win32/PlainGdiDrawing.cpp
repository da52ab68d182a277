/*
 * Draws the instruction text or one target into the caller's device context, with a font or pen
 * made anew for each call. When that object cannot be made, the function returns with nothing
 * drawn. Each selection is declared after the object it selects and so is destroyed before it, as
 * GDI does not delete a pen or font that is still selected into a context.
 */
#include "PlainGdiDrawing.h"

#include "Dc.h"
#include "InstructionLayout.h"

#include <cmath>

namespace {

// A negative height asks for the em size rather than the cell height, as GDI+'s pixel em size does.
constexpr int kInstructionEmHeight = -kInstructionEmPixels;
constexpr int kTargetPenWidth = 1;
constexpr COLORREF kInk = RGB(0, 0, 0);

// Rounds to the nearest pixel, halves away from zero: 76.4 gives 76, 76.5 gives 77.
int Pixel(float coordinate) { return static_cast<int>(std::lround(coordinate)); }

}  // namespace

HFONT CreateInstructionFont() {
    return ::CreateFontW(kInstructionEmHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                         kInstructionFontFamily);
}

void DrawInstructionTextWithGdi(HDC dc, uint32_t screenWidth, uint32_t screenHeight, const std::wstring& text) {
    OwnedGdiObject font(CreateInstructionFont());
    if (!font.Get()) return;
    ScopedGdiSelection fontSelection(dc, font.Get());
    // An opaque background would fill a box behind the letters. The old mode and colour are put
    // back below because the context is the caller's.
    const int oldBackgroundMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::SetTextColor(dc, kInk);
    const InstructionBox place = InstructionBoxFor(screenWidth, screenHeight);
    const int left = static_cast<int>(place.left);
    RECT box{left, static_cast<int>(place.top), left + static_cast<int>(place.widthLimit),
             static_cast<int>(screenHeight)};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_NOCLIP);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldBackgroundMode);
}

void DrawTargetWithGdi(HDC dc, TargetCentre centre) {
    OwnedGdiObject pen(::CreatePen(PS_SOLID, kTargetPenWidth, kInk));
    if (!pen.Get()) return;
    ScopedGdiSelection penSelection(dc, pen.Get());
    // With a filling brush, the outer ellipse, drawn last, would cover the cross and the inner
    // circle.
    ScopedGdiSelection brushSelection(dc, ::GetStockObject(NULL_BRUSH));
    // Centre and radii are rounded apart, so both arms of the cross are equally long. Ellipse
    // leaves out its right and bottom edges, hence the + 1 there.
    const int x = Pixel(centre.x);
    const int y = Pixel(centre.y);
    const int outer = Pixel(kTargetOuterRadius);
    const int inner = Pixel(kTargetInnerRadius);
    // LineTo stops one pixel short of its end point; one further reaches the outer circle.
    ::MoveToEx(dc, x - outer, y, nullptr);
    ::LineTo(dc, x + outer + 1, y);
    ::MoveToEx(dc, x, y - outer, nullptr);
    ::LineTo(dc, x, y + outer + 1);
    ::Ellipse(dc, x - inner, y - inner, x + inner + 1, y + inner + 1);
    ::Ellipse(dc, x - outer, y - outer, x + outer + 1, y + outer + 1);
}
