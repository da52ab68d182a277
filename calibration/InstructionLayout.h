#pragma once
// Where the instruction text stands on a screen of a given size, and in what face.

#include <cstdint>

// The instructions' face and size, in pixels of the em, for whichever renderer draws them.
inline constexpr const wchar_t* kInstructionFontFamily = L"Times New Roman";
inline constexpr int kInstructionEmPixels = 20;

// The text box's top-left corner, and the width within which the text is wrapped; its height is the
// text's own. Single precision, never rounded to whole pixels.
struct InstructionBox {
    float left;
    float top;
    float widthLimit;
};

// From (W x 0.25, H / 3), wrapped within W x 0.67.
InstructionBox InstructionBoxFor(uint32_t screenWidth, uint32_t screenHeight);
