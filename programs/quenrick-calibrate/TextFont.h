#pragma once
// A face at a pixel size, as SDL's font renderer draws it: measuring for the layout (TextLayout), and
// drawing laid-out lines onto a canvas, glyphs smoothed as the system's renderer smooths them.

#include "Canvas.h"
#include "FontChoice.h"
#include "TextLayout.h"

#include <SDL_ttf.h>
#include <memory>
#include <string_view>
#include <vector>

class TextFont {
public:
    // nullptr when the file cannot be opened as a font.
    static std::unique_ptr<TextFont> Open(const FontFace& face, int emPixels);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    float Measure(std::u32string_view text) const;
    // From one line's top to the next's.
    int LineSkip() const;
    // The renderer has no tab stops of its own: eight average character widths, as the Windows tool's
    // plain-GDI drawing expands its tabs, the width of an "x" standing for the average.
    float TabStop() const;

    std::vector<TextLine> LayOut(std::u32string_view text, float widthLimit) const;
    void Draw(Canvas& canvas, const std::vector<TextLine>& lines, float left, float top, Colour colour) const;

private:
    explicit TextFont(TTF_Font* font) : m_font(font) {}
    TTF_Font* m_font;
};
