#include "TextLayout.h"

#include <cmath>

namespace {

constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kTab = U'\t';

bool IsSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }

// Scripts written without spaces between words: a line may break before or after any of their characters.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that close a phrase: never the first thing on a line, so a break before them is not taken.
bool IsClosingMark(char32_t c) {
    return std::u32string_view(U".,;:!?)]}%\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09").find(c) !=
           std::u32string_view::npos;
}

bool BreakAllowedBefore(std::u32string_view text, size_t i) {
    if (i == 0) return false;
    const char32_t before = text[i - 1];
    const char32_t at = text[i];
    if (IsSpace(at)) return false;  // spaces stay with the word before them
    if (IsSpace(before)) return true;
    return (IsIdeographic(at) || IsIdeographic(before)) && !IsClosingMark(at);
}

// One piece of a paragraph between break opportunities: a word with its trailing spaces, or a tab.
struct Piece {
    std::u32string_view text;
    bool isTab;
};

std::vector<Piece> SplitParagraph(std::u32string_view paragraph) {
    std::vector<Piece> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= paragraph.size(); ++i) {
        const bool atEnd = i == paragraph.size();
        const bool atTab = !atEnd && paragraph[i] == kTab;
        if (atEnd || atTab || (i > start && BreakAllowedBefore(paragraph, i))) {
            if (i > start) pieces.push_back(Piece{paragraph.substr(start, i - start), false});
            if (atTab) pieces.push_back(Piece{paragraph.substr(i, 1), true});
            start = i + (atTab ? 1 : 0);
        }
    }
    return pieces;
}

std::u32string_view WithoutTrailingSpaces(std::u32string_view text) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

class LineBuilder {
public:
    LineBuilder(float widthLimit, float tabStop, const MeasureText& measure)
        : m_widthLimit(widthLimit), m_tabStop(tabStop), m_measure(measure) {}

    void AddParagraph(std::u32string_view paragraph) {
        NewLine();
        for (const Piece& piece : SplitParagraph(paragraph)) piece.isTab ? AddTab() : AddWord(piece.text);
    }

    std::vector<TextLine> Lines() && { return std::move(m_lines); }

private:
    TextLine& Line() { return m_lines.back(); }
    bool LineEmpty() { return Line().empty() && m_penX == 0; }

    void NewLine() {
        m_lines.emplace_back();
        m_penX = 0;
        m_runOpen = false;
    }

    // Where the next text on the line would begin.
    float PenX() { return m_runOpen ? Line().back().x + m_measure(Line().back().text) : m_penX; }

    void AddTab() {
        const float here = PenX();
        const float stop = m_tabStop > 0 ? (std::floor(here / m_tabStop) + 1) * m_tabStop : here;
        if (stop > m_widthLimit && !LineEmpty()) {
            NewLine();
            return;
        }
        m_penX = stop;
        m_runOpen = false;
    }

    void AddWord(std::u32string_view word) {
        const std::u32string candidate = (m_runOpen ? Line().back().text : std::u32string()) + std::u32string(word);
        const float start = m_runOpen ? Line().back().x : m_penX;
        // Trailing spaces may hang past the limit; the word itself must fit unless it starts the line.
        const bool fits = start + m_measure(WithoutTrailingSpaces(candidate)) <= m_widthLimit;
        if (!fits && !LineEmpty()) {
            NewLine();
            AddWord(word);
            return;
        }
        if (m_runOpen) {
            Line().back().text = candidate;
        } else {
            Line().push_back(TextRun{m_penX, std::u32string(word)});
            m_runOpen = true;
        }
    }

    float m_widthLimit;
    float m_tabStop;
    const MeasureText& m_measure;
    std::vector<TextLine> m_lines;
    float m_penX = 0;  // where the next run starts while none is open
    bool m_runOpen = false;
};

}  // namespace

std::vector<TextLine> LayOutText(std::u32string_view text, float widthLimit, float tabStop,
                                 const MeasureText& measure) {
    LineBuilder builder(widthLimit, tabStop, measure);
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(kLineFeed, start);
        const size_t stop = end == std::u32string_view::npos ? text.size() : end;
        builder.AddParagraph(text.substr(start, stop - start));
        if (end == std::u32string_view::npos) break;
        start = end + 1;
    }
    return std::move(builder).Lines();
}
