// The instructions' layout: line feeds, tab stops, breaks at spaces and between Chinese characters, and the
// width limit, with glyphs of known widths (Latin 10 px, Chinese 20 px).
#include "TextLayout.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

// Widths simply add up, so the expected breaks can be worked out by hand: "1. " and one Chinese
// character make 3 x 10 + 20 = 50 px. Characters from U+2E80 up count as wide.
float FixedWidths(std::u32string_view text) {
    float width = 0;
    for (const char32_t c : text) width += c >= 0x2E80 ? 20.0f : 10.0f;
    return width;
}

std::vector<TextLine> LayOut(std::u32string_view text, float widthLimit, float tabStop = 80.0f) {
    return LayOutText(text, widthLimit, tabStop, FixedWidths);
}

// Turns the layout into one string to compare. A line without runs leaves a bare "|", spaces kept
// at a line's end stay visible, and x loses its fraction.
std::string Show(const std::vector<TextLine>& lines) {
    std::string shown;
    for (const TextLine& line : lines) {
        shown += "|";
        for (const TextRun& run : line) {
            shown += '@';
            shown += std::to_string(static_cast<int>(run.x));
            shown += ':';
            for (const char32_t c : run.text) shown += c < 0x80 ? static_cast<char>(c) : '#';
        }
    }
    return shown;
}

}  // namespace

TEST_CASE("text layout") {
    struct Case {
        const char* name;
        std::u32string text;
        float widthLimit;
        std::string lines;  // "|" starts a line, "@x:" a run at x; '#' a Chinese character
    };
    // The limit is inclusive: "aaa bbb" is exactly 70 px and fits in 70, its following space hangs
    // past, and "ccc" would end at 110, so it wraps. A tab goes to a stop strictly beyond the
    // current position: after "abcdefgh", which ends at 80, the next stop is 160, past the limit
    // of 100, so "x" starts a new line.
    const Case cases[] = {
        {"line feeds, an empty line between, none after the last", U"one\n\ntwo\n\n", 500, "|@0:one||@0:two|"},
        {"tabs move to the next stop, each starting a run", U"\t\ta\tb", 500, "|@160:a@240:b"},
        {"a tab inside a run's stop goes to the stop after it", U"abcdefghij\tk", 500, "|@0:abcdefghij@160:k"},
        {"words wrap at spaces; the space that ends a line is not carried", U"aaa bbb ccc", 70, "|@0:aaa bbb |@0:ccc"},
        {"trailing spaces may hang past the limit", U"aaa   bbb", 30, "|@0:aaa   |@0:bbb"},
        {"a word wider than the whole width stands alone", U"a bbbbbbbbbb c", 50, "|@0:a |@0:bbbbbbbbbb |@0:c"},
        {"after tabs a word that does not fit starts a new line at the margin", U"\t\t\t\t\t2. Touch/Hold", 500,
         "|@400:2. |@0:Touch/Hold"},
        {"Chinese breaks between any two characters", U"\u4f7f\u7528\u89e6\u6478\u7b14", 60, "|@0:###|@0:##"},
        {"a closing mark stays with the character before it", U"\u4f7f\u7528\u89e6\u6478.", 60, "|@0:###|@0:#."},
        {"Latin beside Chinese breaks at the change", U"1. \u4f7f\u7528", 50, "|@0:1. #|@0:#"},
        {"a tab past the limit begins a new line", U"abcdefgh\tx", 100, "|@0:abcdefgh|@0:x"},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        CHECK(Show(LayOut(c.text, c.widthLimit)) == c.lines);
    }
}

TEST_CASE("text layout: the instructions within 67 % of a 1024-pixel screen") {
    const std::u32string english = U"1. Touch the centre of the TARGET and Hold until TARGET is highlighted.\n\n"
                                   U"\t\t\t\t\t2. Touch/Hold all 4 TARGETS as it appears.\n\n";
    const std::vector<TextLine> lines = LayOut(english, 686.08f);
    // 71 characters of 10 px do not fit in 686: item 1 wraps once; item 2 starts at the fifth stop and
    // wraps once too.
    REQUIRE(lines.size() == 6);
    // With "highlighted." the line would end at 710 px; without it, the text up to the last space
    // takes 590.
    CHECK(Show({lines[0]}) == "|@0:1. Touch the centre of the TARGET and Hold until TARGET is ");
    CHECK(Show({lines[1]}) == "|@0:highlighted.");
    // A line feed directly after another gives a line with no runs at all, not one with an empty
    // run.
    CHECK(lines[2].empty());
    // Five tabs of 80 px lead to 400. "TARGETS" ends at 670, and "as" would end at 700, past 686.
    // The wrapped rest returns to the margin, not to the tab stop.
    CHECK(Show({lines[3]}) == "|@400:2. Touch/Hold all 4 TARGETS ");
    CHECK(Show({lines[4]}) == "|@0:as it appears.");
    // The text ends in two line feeds: the first ends item 2, the second ends this empty line, and
    // no seventh line follows.
    CHECK(lines[5].empty());
}
