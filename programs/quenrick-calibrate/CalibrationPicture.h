#pragma once
// What the calibration screen shows, as the Windows window draws it: the instructions from a quarter of
// the width and a third of the height, wrapped within 67 % of the width, and the one target on screen.

#include "Canvas.h"
#include "TextFont.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CalibrationPicture {
public:
    // Lays the instructions out once, with `font`; without a font the screen shows the targets alone.
    CalibrationPicture(uint32_t width, uint32_t height, const TextFont* font, std::u32string_view instructions);

    // The instructions and target 1 to 4; for any other number (the calibration is finished) the
    // instructions alone.
    void Draw(Canvas& canvas, int target) const;

private:
    uint32_t m_width;
    uint32_t m_height;
    const TextFont* m_font;
    std::vector<TextLine> m_lines;
};
