/*
 * Draws the instructions and a target through GDI+'s flat functions, called by way of the bound
 * table rather than the C++ classes. Each drawing creates its objects, uses them and releases them
 * before it returns, so nothing is kept between paint passes. The status codes are not looked at:
 * a failed creation shows up as a null object in the later calls. The table must come from a GDI+
 * that is started and stays so until the drawing returns.
 */
#include "GdiplusDrawing.h"

#include "InstructionLayout.h"

namespace {

using Gdiplus::GpFont;
using Gdiplus::GpFontFamily;
using Gdiplus::GpGraphics;
using Gdiplus::GpPen;
using Gdiplus::GpSolidFill;
using Gdiplus::GpStringFormat;
using Gdiplus::RectF;

constexpr Gdiplus::REAL kInstructionEmSize = static_cast<Gdiplus::REAL>(kInstructionEmPixels);
constexpr Gdiplus::REAL kTargetPenWidth = 1.0f;
constexpr Gdiplus::ARGB kInk = 0xFF000000;  // opaque black
constexpr INT kNoFormatFlags = 0;

// One GDI+ object of a drawing, deleted through its function as the drawing ends. A creation that fails
// leaves it null; GDI+ refuses a null object, so the calls after it fail as well and draw nothing.
template <class Object, class Delete>
class GdiplusObject {
public:
    explicit GdiplusObject(Delete remove) : m_delete(remove) {}
    ~GdiplusObject() {
        if (m_object) m_delete(m_object);
    }
    // A copy would hold the same pointer and delete the object a second time.
    GdiplusObject(const GdiplusObject&) = delete;
    GdiplusObject& operator=(const GdiplusObject&) = delete;

    // Meant for one creation call per holder, since a second would overwrite the pointer and the
    // first object would never be deleted.
    Object** Receive() { return &m_object; }
    Object* Get() const { return m_object; }

private:
    Object* m_object = nullptr;
    Delete m_delete;
};

// Only Object has to be named by the caller; Delete is deduced from the function passed in. The
// holder cannot be copied, so it is returned as a temporary that is constructed directly in the
// caller's variable.
template <class Object, class Delete>
GdiplusObject<Object, Delete> Owned(Delete remove) {
    return GdiplusObject<Object, Delete>(remove);
}

}  // namespace

void DrawInstructionTextWith(const GdiplusFunctions& gdiplus, HDC dc, uint32_t screenWidth, uint32_t screenHeight,
                             const std::wstring& text) {
    // The holders are destroyed in reverse order of declaration, so the brush, format, font and
    // family go before the graphics they were used with.
    auto graphics = Owned<GpGraphics>(gdiplus.GdipDeleteGraphics);
    gdiplus.GdipCreateFromHDC(dc, graphics.Receive());
    auto family = Owned<GpFontFamily>(gdiplus.GdipDeleteFontFamily);
    gdiplus.GdipCreateFontFamilyFromName(kInstructionFontFamily, nullptr, family.Receive());
    auto font = Owned<GpFont>(gdiplus.GdipDeleteFont);
    gdiplus.GdipCreateFont(family.Get(), kInstructionEmSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel,
                           font.Receive());
    auto format = Owned<GpStringFormat>(gdiplus.GdipDeleteStringFormat);
    gdiplus.GdipCreateStringFormat(kNoFormatFlags, LANG_NEUTRAL, format.Receive());
    gdiplus.GdipSetStringFormatAlign(format.Get(), Gdiplus::StringAlignmentNear);
    // The box is exactly as large as the measured text, so clipping to it could cut off parts of
    // glyphs that reach past its edge.
    gdiplus.GdipSetStringFormatFlags(format.Get(), Gdiplus::StringFormatFlagsNoClip);
    gdiplus.GdipSetStringFormatTrimming(format.Get(), Gdiplus::StringTrimmingWord);
    auto brush = Owned<GpSolidFill>(gdiplus.GdipDeleteBrush);
    gdiplus.GdipCreateSolidFill(kInk, brush.Receive());
    const int length = static_cast<int>(text.size());

    // Measured with the default layout, height unbounded, then drawn in a box of exactly that size.
    const InstructionBox place = InstructionBoxFor(screenWidth, screenHeight);
    // Only the width counts here; the position is added to the final box. On 1920 x 1080 the limit
    // is 1286.4 and the box starts at (480, 360).
    const RectF widthLimit(0.0f, 0.0f, place.widthLimit, 0.0f);
    RectF measured;
    gdiplus.GdipMeasureString(graphics.Get(), text.c_str(), length, font.Get(), &widthLimit, nullptr, &measured,
                              nullptr, nullptr);
    const RectF box(place.left, place.top, measured.Width, measured.Height);
    gdiplus.GdipDrawString(graphics.Get(), text.c_str(), length, font.Get(), &box, format.Get(), brush.Get());
}

void DrawTargetWith(const GdiplusFunctions& gdiplus, HDC dc, TargetCentre centre) {
    auto graphics = Owned<GpGraphics>(gdiplus.GdipDeleteGraphics);
    gdiplus.GdipCreateFromHDC(dc, graphics.Receive());
    auto pen = Owned<GpPen>(gdiplus.GdipDeletePen);
    gdiplus.GdipCreatePen1(kInk, kTargetPenWidth, Gdiplus::UnitWorld, pen.Receive());
    const float x = centre.x;
    const float y = centre.y;
    const float outer = kTargetOuterRadius;
    const float inner = kTargetInnerRadius;
    // For target 1 on 1920 x 1080 the centre is (192, 108), so this line runs from x = 152 to x =
    // 232.
    gdiplus.GdipDrawLine(graphics.Get(), pen.Get(), x - outer, y, x + outer, y);
    gdiplus.GdipDrawLine(graphics.Get(), pen.Get(), x, y - outer, x, y + outer);
    // Ellipses are given by their bounding box: around (192, 108) the inner one starts at (172,
    // 88) and is 40 wide, the outer one at (152, 68) and is 80 wide, touching the ends of the
    // cross.
    gdiplus.GdipDrawEllipse(graphics.Get(), pen.Get(), x - inner, y - inner, 2 * inner, 2 * inner);
    gdiplus.GdipDrawEllipse(graphics.Get(), pen.Get(), x - outer, y - outer, 2 * outer, 2 * outer);
}
