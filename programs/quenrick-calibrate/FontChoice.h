#pragma once
// Which installed font draws a text, found through fontconfig: the family asked for (or what fontconfig
// puts in its place, as it does for "Times New Roman"), for the text's language, among the faces that
// hold a glyph for every character the text shows.

#include "BuiltInLanguage.h"

#include <optional>
#include <string>
#include <string_view>

// fontconfig's configuration and caches, loaded once for the program and let go as the object goes.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
};

struct FontFace {
    std::string file;
    int index = 0;  // the face within a collection file (.ttc)
    std::string family;
    // False when no installed face holds every character: the best match then draws some as the font's
    // missing-glyph boxes.
    bool coversText = false;
};

// `language` as fontconfig names it ("en", "zh-cn"). nullopt when fontconfig finds no scalable face at all.
// A FontLibrary must exist.
std::optional<FontFace> FindFontFace(const char* family, const char* language, std::u32string_view text);

// The face the Windows tool names for its instructions ("Times New Roman"), for the texts' language, that
// can show `text`: the instructions, and the check's result screen with them.
std::optional<FontFace> FindInstructionFace(BuiltInLanguage language, std::u32string_view text);
