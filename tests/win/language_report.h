#pragma once
// What the language probe tells the language test: one fact per line, "key=value", the value in UTF-8
// with backslashes, line feeds and carriage returns escaped so that any text stays on its own line.

#include <windows.h>
#include <map>
#include <string>
#include <string_view>

namespace language_report {

inline constexpr std::string_view kSelectedId = "selected";        // what SelectStartupLanguage returned
inline constexpr std::string_view kLanguageFile = "file";          // g_szLangFile
inline constexpr std::string_view kLanguageFont = "font";          // DescribeFont of g_hLangFont, or kNoFont
inline constexpr std::string_view kFirstParagraph = "text.2";      // LanguageFileText("Text", "2")
inline constexpr std::string_view kSecondParagraph = "text.3";     // LanguageFileText("Text", "3")
inline constexpr std::string_view kInstructions = "instructions";  // what the calibration window would draw
// Followed by a window's key in the language file's section: its text, and which font it has.
inline constexpr std::string_view kWindowTextPrefix = "window.";
inline constexpr std::string_view kWindowFontPrefix = "windowFont.";

inline constexpr std::wstring_view kNoFont = L"none";
inline constexpr std::wstring_view kLanguageFontName = L"language";
inline constexpr std::wstring_view kTemplateFontName = L"template";
inline constexpr std::wstring_view kOtherFontName = L"other";

using Report = std::map<std::string, std::wstring, std::less<>>;

std::string FormatLine(std::string_view key, std::wstring_view value);
Report Parse(std::string_view text);

// Every field of the description, so that a field that should be zero and is not shows.
std::wstring DescribeFont(const LOGFONTW& font);

}  // namespace language_report
