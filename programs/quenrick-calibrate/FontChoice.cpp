/*
 * Asks fontconfig for the installed faces in order of their match to a family, a language and a
 * set of characters, and takes the first scalable one that holds all the characters. If none does,
 * the best scalable match is returned, marked as not covering the text. The unique_ptr aliases
 * release the fontconfig objects, while strings and sets read out of a pattern still belong to it
 * and are not freed here.
 */
#include "FontChoice.h"

#include "InstructionLayout.h"
#include "Utf8.h"
#include "WideText.h"

#include <fontconfig/fontconfig.h>
#include <memory>

namespace {

struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct CharSetFree {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
struct FontSetFree {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
using CharSet = std::unique_ptr<FcCharSet, CharSetFree>;
using FontSet = std::unique_ptr<FcFontSet, FontSetFree>;

// Line feeds, tabs and spaces are laid out, not drawn: a face needs no glyph for them.
bool IsDrawn(char32_t c) { return c > U' '; }

// A set, so repeated characters count once. Text with nothing to draw gives an empty set, which
// any face with a character set covers.
CharSet CharactersOf(std::u32string_view text) {
    CharSet set(FcCharSetCreate());
    for (const char32_t c : text) {
        if (IsDrawn(c)) FcCharSetAddChar(set.get(), c);
    }
    return set;
}

// Copies the strings, so the result outlives the pattern. A face without a file is no result,
// while a missing index stays 0 and a missing family stays empty.
std::optional<FontFace> DescribeFace(FcPattern* face, bool coversText) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FontFace described{reinterpret_cast<const char*>(file), 0, {}, coversText};
    FcPatternGetInteger(face, FC_INDEX, 0, &described.index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(face, FC_FAMILY, 0, &family) == FcResultMatch)
        described.family = reinterpret_cast<const char*>(family);
    return described;
}

bool IsScalable(FcPattern* face) {
    FcBool scalable = FcFalse;
    return FcPatternGetBool(face, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

bool Covers(FcPattern* face, FcCharSet* needed) {
    FcCharSet* held = nullptr;
    return FcPatternGetCharSet(face, FC_CHARSET, 0, &held) == FcResultMatch && FcCharSetIsSubset(needed, held);
}

}  // namespace

FontLibrary::FontLibrary() { FcInit(); }

FontLibrary::~FontLibrary() { FcFini(); }

std::optional<FontFace> FindFontFace(const char* family, const char* language, std::u32string_view text) {
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
    const CharSet needed = CharactersOf(text);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, needed.get());
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off: fontconfig would otherwise drop faces that add no new characters
    // to those before them.
    const FontSet sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted) return std::nullopt;
    FcPattern* bestScalable = nullptr;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* face = sorted->fonts[i];
        if (!IsScalable(face)) continue;
        if (Covers(face, needed.get())) return DescribeFace(face, true);
        // Remembers just the first scalable face, which is the best match as the list is sorted.
        if (!bestScalable) bestScalable = face;
    }
    return bestScalable ? DescribeFace(bestScalable, false) : std::nullopt;
}

std::optional<FontFace> FindInstructionFace(BuiltInLanguage language, std::u32string_view text) {
    return FindFontFace(Utf8FromUtf32(CodePoints(kInstructionFontFamily)).c_str(), language.Tag(), text);
}
