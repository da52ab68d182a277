/*
 * Lays the instructions out once for a given screen size, then repaints the whole picture on each
 * Draw, the target last so that it covers the text. The font is kept as a bare pointer and must
 * outlive the picture.
 */
#include "CalibrationPicture.h"

#include "InstructionLayout.h"
#include "ScreenDrawing.h"
#include "TargetGeometry.h"

CalibrationPicture::CalibrationPicture(uint32_t width, uint32_t height, const TextFont* font,
                                       std::u32string_view instructions)
    : m_width(width), m_height(height), m_font(font) {
    if (m_font) m_lines = m_font->LayOut(instructions, InstructionBoxFor(width, height).widthLimit);
}

void CalibrationPicture::Draw(Canvas& canvas, int target) const {
    canvas.Fill(kBackground);
    if (m_font) {
        const InstructionBox box = InstructionBoxFor(m_width, m_height);
        m_font->Draw(canvas, m_lines, box.left, box.top, kInk);
    }
    const std::optional<TargetCentre> centre = TargetCentreFor(target, m_width, m_height);
    if (centre && centre->x > kMinimumDrawableX) DrawTarget(canvas, *centre);
}
