#include "CalibrationDrawing.h"

#include "InstructionLayout.h"
#include "PlainGdiDrawing.h"
#include "SystemDlls.h"

#include <gdiplus.h>

namespace {

constexpr Gdiplus::REAL kInstructionEmSize = static_cast<Gdiplus::REAL>(kInstructionEmPixels);
constexpr Gdiplus::REAL kTargetPenWidth = 1.0f;
const Gdiplus::Color kInk(255, 0, 0, 0);

}  // namespace

bool GdiplusAvailable() {
    static const bool available = SystemDllAvailable(L"gdiplus.dll");
    return available;
}

void DrawInstructionText(HDC dc, uint32_t screenWidth, uint32_t screenHeight, const std::wstring& text) {
    if (!GdiplusAvailable()) {
        DrawInstructionTextWithGdi(dc, screenWidth, screenHeight, text);
        return;
    }
    Gdiplus::Graphics graphics(dc);
    Gdiplus::FontFamily family(kInstructionFontFamily);
    Gdiplus::Font font(&family, kInstructionEmSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format(0, LANG_NEUTRAL);
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip);
    format.SetTrimming(Gdiplus::StringTrimmingWord);
    Gdiplus::SolidBrush brush(kInk);
    const int length = static_cast<int>(text.size());

    // Measured with the default layout, height unbounded, then drawn in a box of exactly that size.
    const InstructionBox place = InstructionBoxFor(screenWidth, screenHeight);
    const Gdiplus::SizeF widthLimit(place.widthLimit, 0.0f);
    Gdiplus::SizeF measured;
    graphics.MeasureString(text.c_str(), length, &font, widthLimit, nullptr, &measured);
    const Gdiplus::RectF box(place.left, place.top, measured.Width, measured.Height);
    graphics.DrawString(text.c_str(), length, &font, box, &format, &brush);
}

void DrawTargetAt(HDC dc, TargetCentre centre) {
    if (!GdiplusAvailable()) {
        DrawTargetWithGdi(dc, centre);
        return;
    }
    Gdiplus::Graphics graphics(dc);
    Gdiplus::Pen pen(kInk, kTargetPenWidth);
    const float x = centre.x;
    const float y = centre.y;
    const float outer = kTargetOuterRadius;
    const float inner = kTargetInnerRadius;
    graphics.DrawLine(&pen, x - outer, y, x + outer, y);
    graphics.DrawLine(&pen, x, y - outer, x, y + outer);
    graphics.DrawEllipse(&pen, x - inner, y - inner, 2 * inner, 2 * inner);
    graphics.DrawEllipse(&pen, x - outer, y - outer, 2 * outer, 2 * outer);
}
