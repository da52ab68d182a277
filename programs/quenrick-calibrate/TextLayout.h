#pragma once
// Lays a text out in lines within a width, as the Windows tool's renderer does with its instructions:
// lines break at line feeds and at word boundaries (between two Chinese characters too, which need no
// space), tabs move to the next tab stop, and a word wider than the whole width stands alone on its line.
// Portable: the glyphs' widths come from a measuring function.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A stretch of a line drawn as one piece, `x` pixels from the line's start; a tab starts a new one.
struct TextRun {
    float x = 0;
    std::u32string text;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// An empty line has no runs.
using TextLine = std::vector<TextRun>;

// The width in pixels of a piece of text drawn as one.
using MeasureText = std::function<float(std::u32string_view text)>;

// A line feed ends a line; a last line feed does not begin another (it shows nothing).
std::vector<TextLine> LayOutText(std::u32string_view text, float widthLimit, float tabStop, const MeasureText& measure);
