// The calibration screen's picture as the program makes it in memory, read by the same pixel tests as the
// screenshots: each target at its place on common screen sizes, the instructions where the Windows window
// puts them, in a face that holds their characters. No display is needed.
#include "BuiltInLanguage.h"
#include "CalibrationPicture.h"
#include "FontChoice.h"
#include "InstructionLayout.h"
#include "ScreenDrawing.h"
#include "WideText.h"
#include "calibration_targets.h"

#include <SDL_ttf.h>
#include <cstring>
#include <doctest/doctest.h>
#include <memory>
#include <optional>

namespace {

// Copies the pixels out, so a later draw on the canvas does not change a bitmap already taken. The
// canvas must hold 32-bit pixels, since each is read as one uint32_t.
e2e::Bitmap BitmapOf(const Canvas& canvas) {
    const SDL_Surface* surface = canvas.Surface();
    std::vector<std::uint32_t> pixels(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        // Rows are copied one at a time because a surface's pitch is in bytes and may be more than
        // the width's worth. At 800 pixels across, each row copies 3200 bytes to index y x 800,
        // whatever padding follows it in the surface.
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(surface->w)],
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * sizeof(std::uint32_t));
    }
    return e2e::Bitmap(surface->w, surface->h, std::move(pixels));
}

// The fonts of the program: fontconfig's and the renderer's, for the test's life.
class Fonts {
public:
    Fonts() { TTF_Init(); }
    // Fonts must be closed before TTF_Quit. Each test declares its Fonts first, so it is destroyed
    // last, after the TextFont objects opened through it.
    ~Fonts() { TTF_Quit(); }

    // A face that lacks some characters is reported but still opened, so the test goes on; no face
    // at all stops it. The result may be null, which callers check before drawing.
    std::unique_ptr<TextFont> InstructionFont(BuiltInLanguage language, std::u32string_view text) const {
        const std::optional<FontFace> face = FindInstructionFace(language, text);
        REQUIRE(face.has_value());
        CHECK(face->coversText);
        return TextFont::Open(*face, kInstructionEmPixels);
    }

private:
    // Not used by any method here: it is held for its lifetime alone, which must span the searches
    // for a face.
    FontLibrary m_library;
};

}  // namespace

TEST_CASE("the calibration picture: one whole target at its place, the instructions from a quarter across") {
    const Fonts fonts;
    const std::u32string english = CodePoints(BuiltInLanguage::English().Text(TextId::CalibrationInstructions));
    const std::unique_ptr<TextFont> font = fonts.InstructionFont(BuiltInLanguage::English(), english);
    REQUIRE(font);
    struct Size {
        uint32_t width;
        uint32_t height;
    };
    // The last size is upright, so a mix-up of width and height would show.
    for (const Size size : {Size{1024, 768}, Size{800, 600}, Size{1366, 768}, Size{768, 1024}}) {
        CAPTURE(size.width);
        CAPTURE(size.height);
        // The picture gets a plain pointer to the font, which has to outlive it. All the targets
        // of one size are drawn on one canvas, so Draw must also clear what the previous call
        // left, or an old target would still be found.
        const CalibrationPicture picture(size.width, size.height, font.get(), english);
        Canvas canvas(static_cast<int>(size.width), static_cast<int>(size.height));
        for (int target = kFirstTarget; target <= kTargetDone; ++target) {
            CAPTURE(target);
            picture.Draw(canvas, target);
            const e2e::Bitmap image = BitmapOf(canvas);
            const std::optional<int> shown = e2e::TargetShown(image);
            // The loop runs one step past the last target. At kTargetDone no target may be left,
            // but the instructions must still be there, as the checks below run for this step too.
            if (target == kTargetDone) {
                CHECK_FALSE(shown.has_value());
            } else {
                CHECK(shown == target);
            }
            const std::optional<InkExtent> line = e2e::InstructionFirstLine(image);
            REQUIRE(line.has_value());
            const InstructionBox box = InstructionBoxFor(size.width, size.height);
            // The first glyph's ink starts on the box's edge or just right of it (its side bearing).
            CHECK(line->bounds.left >= static_cast<int>(box.left));
            // Three pixels allow for the side bearing while still catching a line that is indented
            // or centred.
            CHECK(line->bounds.left <= static_cast<int>(box.left) + 3);
            CHECK(line->bounds.top >= static_cast<int>(box.top));
            // Ink begins somewhat below the top of its line, since glyphs seldom fill the full
            // height. Half an em allows for that, yet a text starting one line lower would fail.
            CHECK(line->bounds.top <= static_cast<int>(box.top) + kInstructionEmPixels / 2);
            // The first line must have been wrapped within the box's width limit.
            CHECK(line->bounds.right <= static_cast<int>(box.left + box.widthLimit));
        }
    }
}

TEST_CASE("the calibration picture: Chinese instructions in a face that has them, unlike the English ones") {
    const Fonts fonts;
    const std::u32string chinese = CodePoints(BuiltInLanguage::Chinese().Text(TextId::CalibrationInstructions));
    const std::u32string english = CodePoints(BuiltInLanguage::English().Text(TextId::CalibrationInstructions));
    const std::unique_ptr<TextFont> chineseFont = fonts.InstructionFont(BuiltInLanguage::Chinese(), chinese);
    const std::unique_ptr<TextFont> englishFont = fonts.InstructionFont(BuiltInLanguage::English(), english);
    REQUIRE(chineseFont);
    REQUIRE(englishFont);
    Canvas chineseCanvas(1024, 768);
    Canvas englishCanvas(1024, 768);
    // Both pictures have the same size and show the same target, so a different ink count in the
    // first line comes from the instructions.
    CalibrationPicture(1024, 768, chineseFont.get(), chinese).Draw(chineseCanvas, 1);
    CalibrationPicture(1024, 768, englishFont.get(), english).Draw(englishCanvas, 1);
    const std::optional<InkExtent> chineseLine = e2e::InstructionFirstLine(BitmapOf(chineseCanvas));
    const std::optional<InkExtent> englishLine = e2e::InstructionFirstLine(BitmapOf(englishCanvas));
    REQUIRE(chineseLine.has_value());
    REQUIRE(englishLine.has_value());
    CHECK(chineseLine->count != englishLine->count);
    CHECK(e2e::TargetShown(BitmapOf(chineseCanvas)) == 1);
}

TEST_CASE("a face for a character no installed font has: the best match, said to miss it") {
    const Fonts fonts;
    // U+10FFFD is a private-use character, which fonts do not normally hold, while the A gives the
    // search something to match. One missing character is enough to make coversText false for the
    // whole text. The search is called directly because InstructionFont would report that as a
    // failure.
    const std::optional<FontFace> face = FindInstructionFace(BuiltInLanguage::English(), U"A\U0010FFFD");
    REQUIRE(face.has_value());
    CHECK_FALSE(face->coversText);
    CHECK_FALSE(face->file.empty());
}

TEST_CASE("without a font the calibration picture shows the targets alone") {
    // A null font is allowed: the text is then left out and Draw still paints the target.
    const CalibrationPicture picture(1024, 768, nullptr, U"ignored");
    Canvas canvas(1024, 768);
    picture.Draw(canvas, 3);
    const e2e::Bitmap image = BitmapOf(canvas);
    CHECK(e2e::TargetShown(image) == 3);
    CHECK_FALSE(e2e::InstructionFirstLine(image).has_value());
}
