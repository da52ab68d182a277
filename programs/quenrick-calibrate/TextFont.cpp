/*
 * Wraps one SDL_ttf font: texts come in as code points and become UTF-8 for each call into the
 * library. LayOut breaks a text into lines with Measure as its ruler, and Draw places those lines,
 * so both belong on the same font.
 */
#include "TextFont.h"

#include "Utf8.h"

#include <cmath>

namespace {

constexpr int kCharactersPerTab = 8;
constexpr char32_t kAverageCharacter = U'x';

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

std::unique_ptr<TextFont> TextFont::Open(const FontFace& face, int emPixels) {
    // At SDL's 72 dots per inch a point is a pixel: the size is the em in pixels.
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), emPixels, face.index);
    if (!font) return nullptr;
    return std::unique_ptr<TextFont>(new TextFont(font));
}

// Must run before SdlVideo goes, whose destructor shuts SDL_ttf down.
TextFont::~TextFont() { TTF_CloseFont(m_font); }

float TextFont::Measure(std::u32string_view text) const {
    if (text.empty()) return 0;
    int width = 0;
    TTF_SizeUTF8(m_font, Utf8FromUtf32(text).c_str(), &width, nullptr);
    return static_cast<float>(width);
}

int TextFont::LineSkip() const { return TTF_FontLineSkip(m_font); }

float TextFont::TabStop() const { return kCharactersPerTab * Measure(std::u32string(1, kAverageCharacter)); }

std::vector<TextLine> TextFont::LayOut(std::u32string_view text, float widthLimit) const {
    return LayOutText(text, widthLimit, TabStop(), [this](std::u32string_view piece) { return Measure(piece); });
}

void TextFont::Draw(Canvas& canvas, const std::vector<TextLine>& lines, float left, float top, Colour colour) const {
    const SDL_Color ink{colour.red, colour.green, colour.blue, SDL_ALPHA_OPAQUE};
    for (size_t line = 0; line < lines.size(); ++line) {
        // Line tops are counted from the first: with top 10 and a skip of 20, the third line
        // starts at 50.
        const float lineTop = top + static_cast<float>(line * LineSkip());
        for (const TextRun& run : lines[line]) {
            const std::unique_ptr<SDL_Surface, SurfaceFree> image(
                TTF_RenderUTF8_Blended(m_font, Utf8FromUtf32(run.text).c_str(), ink));
            // A run's x counts from the line's start, so `left` is added before rounding: 10 +
            // 20.6 lands on pixel 31.
            canvas.Blend(image.get(), static_cast<int>(std::lround(left + run.x)),
                         static_cast<int>(std::lround(lineTop)));
        }
    }
}
