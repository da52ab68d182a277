/*
 * Converts between UTF-8, UTF-16 and code points without ever failing: what cannot be converted
 * becomes U+FFFD and the rest goes on. AppendUtf8 does the encoding for both directions into UTF-8
 * and checks nothing, so its callers pass it valid code points only. Decoding goes through
 * SequenceAt, which accepts a sequence whole or not at all.
 */
#include "Utf8.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsCodePoint(char32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

// The lead byte's high bits tell the length, and each further byte carries six bits: U+20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Of a sequence's lead byte: how many continuation bytes follow it, and the bits it carries. Zero
// continuations for a byte that leads no sequence.
struct Lead {
    size_t continuations = 0;
    char32_t bits = 0;
};

Lead LeadOf(uint8_t byte) {
    // C0 and C1 are left out because they could only begin overlong forms; F5 and above would lead
    // past U+10FFFF.
    if (byte >= 0xC2 && byte <= 0xDF) return {1, char32_t(byte & 0x1F)};
    if (byte >= 0xE0 && byte <= 0xEF) return {2, char32_t(byte & 0x0F)};
    if (byte >= 0xF0 && byte <= 0xF4) return {3, char32_t(byte & 0x07)};
    return {};
}

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The smallest code point that needs a sequence of this many continuation bytes: below it the form is
// overlong.
char32_t SmallestOfLength(size_t continuations) {
    constexpr char32_t kSmallest[] = {0x0, 0x80, 0x800, 0x10000};
    return kSmallest[continuations];
}

// The well-formed sequence at `at`, and its length; nullopt when the byte there starts none.
std::optional<std::pair<char32_t, size_t>> SequenceAt(std::string_view bytes, size_t at) {
    const uint8_t first = static_cast<uint8_t>(bytes[at]);
    if (first < 0x80) return std::pair{char32_t(first), size_t{1}};
    const Lead lead = LeadOf(first);
    // The lead byte itself counts in what is left: E2 needs two more, so with only two bytes
    // remaining it is refused before the loop could read past the end.
    if (lead.continuations == 0 || bytes.size() - at <= lead.continuations) return std::nullopt;
    char32_t code = lead.bits;
    for (size_t i = 1; i <= lead.continuations; ++i) {
        const uint8_t next = static_cast<uint8_t>(bytes[at + i]);
        if (!IsContinuation(next)) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    // Checked on the finished value: E0 80 80 gives 0, below 0x800, and ED A0 80 gives the
    // surrogate D800.
    if (code < SmallestOfLength(lead.continuations) || !IsCodePoint(code)) return std::nullopt;
    return std::pair{code, lead.continuations + 1};
}

}  // namespace

std::u32string Utf32FromUtf8(std::string_view bytes) {
    std::u32string out;
    for (size_t at = 0; at < bytes.size();) {
        if (const auto sequence = SequenceAt(bytes, at)) {
            out += sequence->first;
            at += sequence->second;
        } else {
            out += kReplacementCharacter;
            // Moves on by one byte only, so a good character after a broken sequence is kept: E2
            // 82 41 gives two U+FFFD and then A.
            ++at;
        }
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // Skips the low half, which would otherwise be taken for a lone surrogate.
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacementCharacter);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string Utf8FromUtf32(std::u32string_view text) {
    std::string out;
    // Replaced here because AppendUtf8 would encode a surrogate or an oversized value as it
    // stands.
    for (const char32_t code : text) AppendUtf8(out, IsCodePoint(code) ? code : kReplacementCharacter);
    return out;
}
