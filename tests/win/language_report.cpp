/*
 * Carries wide text through a byte stream as one key=value line per fact and reads it back.
 * FormatLine encodes the value as UTF-8 first and escapes it second; Parse goes the other way,
 * splitting at raw line feeds, then unescaping, then decoding. Both directions share the table of
 * escapes, and no state is kept between calls.
 */
#include "language_report.h"

#include <utility>

namespace language_report {
namespace {

constexpr char kEscape = '\\';
// The backslash needs a row of its own: otherwise a literal backslash followed by n would come
// back as a line feed.
constexpr std::pair<char, char> kEscapes[] = {{'\\', '\\'}, {'\n', 'n'}, {'\r', 'r'}};

std::string Utf8Of(std::wstring_view text) {
    if (text.empty()) return {};
    // With no output buffer the call returns the size needed. The length is passed explicitly, so
    // no terminator is counted. Empty text has to leave earlier, because the conversion fails for
    // a length of 0.
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring WideOf(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

// Bytes of UTF-8 sequences never equal these ASCII characters, so escaping works on the encoded text.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char character : text) {
        bool replaced = false;
        for (const auto& [plain, code] : kEscapes) {
            if (character == plain) {
                escaped += kEscape;
                escaped += code;
                replaced = true;
            }
        }
        if (!replaced) escaped += character;
    }
    return escaped;
}

std::string Unescaped(std::string_view text) {
    std::string plainText;
    for (size_t i = 0; i < text.size(); ++i) {
        // Stepping past the code keeps an escaped backslash from starting another escape: two
        // backslashes and an n give one backslash and an n. A lone backslash at the end is kept as
        // it is.
        if (text[i] == kEscape && i + 1 < text.size()) {
            ++i;
            for (const auto& [plain, code] : kEscapes) {
                if (text[i] == code) plainText += plain;
            }
        } else {
            plainText += text[i];
        }
    }
    return plainText;
}

}  // namespace

std::string FormatLine(std::string_view key, std::wstring_view value) {
    return std::string(key) + '=' + Escaped(Utf8Of(value)) + '\n';
}

Report Parse(std::string_view text) {
    Report report;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The first equals sign ends the key, so a value may contain more of them but a key may
        // not.
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            report[std::string(line.substr(0, equals))] = WideOf(Unescaped(line.substr(equals + 1)));
        }
        // Without a final line feed `end` is npos, and `end + 1` would wrap to 0 and parse the
        // same line for ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return report;
}

// The face comes last because it may itself contain spaces.
std::wstring DescribeFont(const LOGFONTW& font) {
    return L"height=" + std::to_wstring(font.lfHeight) + L" width=" + std::to_wstring(font.lfWidth) + L" escapement=" +
           std::to_wstring(font.lfEscapement) + L" orientation=" + std::to_wstring(font.lfOrientation) + L" weight=" +
           std::to_wstring(font.lfWeight) + L" italic=" + std::to_wstring(font.lfItalic) + L" underline=" +
           std::to_wstring(font.lfUnderline) + L" strikeOut=" + std::to_wstring(font.lfStrikeOut) + L" charSet=" +
           std::to_wstring(font.lfCharSet) + L" outPrecision=" + std::to_wstring(font.lfOutPrecision) +
           L" clipPrecision=" + std::to_wstring(font.lfClipPrecision) + L" quality=" + std::to_wstring(font.lfQuality) +
           L" pitchAndFamily=" + std::to_wstring(font.lfPitchAndFamily) + L" face=" + font.lfFaceName;
}

}  // namespace language_report
