/*
 * Escapes text for a terminal or for JSON. Both paths decode the input to code points, replace the
 * characters that need it and encode the result as UTF-8 again. They share the test for control
 * characters and the escape formatter, and differ in that JSON has short forms and surrounding
 * quotes.
 */
#include "ShownText.h"

#include "Utf8.h"

#include <cstdio>

namespace {

constexpr char32_t kFirstPrintable = 0x20;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1Control = 0x9F;

// Covers 0x00 to 0x1F and 0x7F to 0x9F; 0xA0 is the first character after them to pass unchanged.
bool IsControl(char32_t code) { return code < kFirstPrintable || (code >= kDelete && code <= kLastC1Control); }

std::u32string Escaped(const char* format, char32_t code) {
    char text[8];
    std::snprintf(text, sizeof text, format, static_cast<unsigned>(code));
    return std::u32string(text, text + std::char_traits<char>::length(text));
}

// JSON's short forms; every other control character takes \u.
const char* JsonShortForm(char32_t code) {
    switch (code) {
    case U'"': return "\\\"";
    case U'\\': return "\\\\";
    case U'\b': return "\\b";
    case U'\f': return "\\f";
    case U'\n': return "\\n";
    case U'\r': return "\\r";
    case U'\t': return "\\t";
    }
    return nullptr;
}

}  // namespace

std::string ShownText(std::string_view bytes) {
    std::u32string shown;
    // Testing code points and not bytes matters: in UTF-8 the bytes 0x80 to 0x9F also occur inside
    // ordinary letters, which must not be escaped.
    for (const char32_t code : Utf32FromUtf8(bytes)) {
        if (!IsControl(code))
            shown += code;
        else
            shown += Escaped(code > kDelete ? "\\u%04x" : "\\x%02x", code);
    }
    return Utf8FromUtf32(shown);
}

std::string ShownText(std::u16string_view text) { return ShownText(Utf8FromUtf16(text)); }

std::string JsonString(std::string_view bytes) {
    std::u32string json = U"\"";
    for (const char32_t code : Utf32FromUtf8(bytes)) {
        // Short forms come first because a newline or tab is also a control character and would
        // otherwise take the longer escape; the quote and backslash are caught only here.
        if (const char* shortForm = JsonShortForm(code))
            json += std::u32string(shortForm, shortForm + std::char_traits<char>::length(shortForm));
        else if (IsControl(code))
            json += Escaped("\\u%04x", code);
        else
            json += code;
    }
    return Utf8FromUtf32(json + U"\"");
}
