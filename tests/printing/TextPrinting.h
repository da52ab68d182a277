#pragma once
// Lets doctest show UTF-16 and UTF-32 strings in failed checks, where it would show "{?}": printable
// ASCII as it is, every other code unit as \uXXXX or \UXXXXXXXX, so that a lone surrogate or a
// replacement character shows as what it is. For test programs only.

#include <cstdio>
#include <doctest/doctest.h>
#include <string>

namespace text_printing {

inline bool PrintableAscii(char32_t unit) { return unit >= U' ' && unit <= U'~'; }

template <typename Unit>
std::string Escaped(const std::basic_string<Unit>& text) {
    std::string shown;
    for (const char32_t unit : text) {
        if (PrintableAscii(unit)) {
            shown += static_cast<char>(unit);
            continue;
        }
        char escape[16];
        std::snprintf(escape, sizeof escape, unit > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(unit));
        shown += escape;
    }
    return shown;
}

}  // namespace text_printing

namespace doctest {

template <>
struct StringMaker<std::u16string> {
    static String convert(const std::u16string& text) { return ("u\"" + text_printing::Escaped(text) + "\"").c_str(); }
};

template <>
struct StringMaker<std::u32string> {
    static String convert(const std::u32string& text) { return ("U\"" + text_printing::Escaped(text) + "\"").c_str(); }
};

}  // namespace doctest
