// The conversions at the system's edge: what the system and the devices hand over, however malformed,
// becomes well-formed UTF-8.
#include "TextPrinting.h"
#include "Utf8.h"

#include <doctest/doctest.h>
#include <string>

// Runs tables of well-formed and malformed text through three converters and compares each whole
// result. Malformed input is not refused: it comes out as U+FFFD, and the text around it is kept.
// Towards UTF-8, one bad unit gives one replacement; from UTF-8 to UTF-32, each byte of a
// malformed sequence gives its own.
TEST_CASE("UTF-16 to UTF-8: every length of sequence, surrogate pairs, and lone surrogates replaced") {
    struct Case {
        std::u16string utf16;
        std::string utf8;
    };
    // The literal is split before "a" because a hex escape would take that letter as a further
    // digit. In the last case the first high surrogate has no partner and is replaced, while the
    // second still pairs with the low one into U+1F600.
    const Case cases[] = {
        {u"", ""},
        {u"hid#vid_1ff7", "hid#vid_1ff7"},
        {u"Kopfh\u00F6rer", "Kopfh\xC3\xB6rer"},
        {u"\u03A9\u89E6", "\xCE\xA9\xE8\xA7\xA6"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string(1, char16_t(0xD800)) + u"a", "\xEF\xBF\xBD"
                                                     "a"},
        {std::u16string(1, char16_t(0xDC00)), "\xEF\xBF\xBD"},
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.utf16);
        CHECK(Utf8FromUtf16(c.utf16) == c.utf8);
    }
}

TEST_CASE("UTF-32 to UTF-8: every length of sequence; surrogates and values beyond Unicode replaced") {
    struct Case {
        std::u32string utf32;
        std::string utf8;
    };
    // 0x110000 is one past the last code point, U+10FFFF.
    const Case cases[] = {
        {U"", ""},
        {U"1. Touch", "1. Touch"},
        {U"\u00F6\u89E6", "\xC3\xB6\xE8\xA7\xA6"},
        {U"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u32string{char32_t(0xD800), U'a'}, "\xEF\xBF\xBD"
                                                 "a"},
        {std::u32string{char32_t(0x110000)}, "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.utf32);
        CHECK(Utf8FromUtf32(c.utf32) == c.utf8);
    }
}

TEST_CASE("UTF-8 read from a device: well-formed sequences kept, each byte of a malformed one replaced") {
    struct Case {
        std::string name;
        std::string bytes;
        std::u32string expected;
    };
    // Only the bad byte is consumed, so the x after a lone C3 survives. F4 90 80 80 would decode
    // to 0x110000, and ED A0 80 to the surrogate D800.
    const Case cases[] = {
        {"every length", "a\xC3\xB6\xE8\xA7\xA6\xF0\x9F\x98\x80", U"a\u00F6\u89E6\U0001F600"},
        {"bytes no sequence starts with", "\xFF\xFE", U"\uFFFD\uFFFD"},
        {"a stray continuation byte", "\x80x", U"\uFFFDx"},
        {"cut short at the end", "x\xE8\xA7", U"x\uFFFD\uFFFD"},
        {"cut short by an ASCII byte", "\xC3x", U"\uFFFDx"},
        {"an overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"an overlong three-byte form", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(Utf32FromUtf8(c.bytes) == c.expected);
    }
}
