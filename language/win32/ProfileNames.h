#pragma once
// Every section and key name of the settings file and of the language files, and how a window's texts are
// found in a language file.

#include <string>

// The settings file beside the executable (its name with ".ini" for ".exe"): the language to use.
inline constexpr const wchar_t* kSettingsSection = L"Main";
inline constexpr const wchar_t* kSettingsLanguageKey = L"Language";

// The language files beside the executable.
inline constexpr const wchar_t* kLanguageFilePattern = L"*.lng";
// The language a file states, and the font it names (points; 0 or none: the face's default size).
inline constexpr const wchar_t* kLanguageSection = L"Language";
inline constexpr const wchar_t* kLanguageIdKey = L"Language";
inline constexpr const wchar_t* kFontNameKey = L"FontName";
inline constexpr const wchar_t* kFontSizeKey = L"FontSize";
// The two paragraphs of the calibration instructions.
inline constexpr const wchar_t* kInstructionSection = L"Text";
inline constexpr const wchar_t* kFirstParagraphKey = L"2";
inline constexpr const wchar_t* kSecondParagraphKey = L"3";

// A window's texts are in the section named by its template id in decimal; a control's text under its
// control id as an unsigned decimal number (-1 is 4294967295), the window's caption under its own id, 0.
inline std::wstring TextSectionName(unsigned templateId) { return std::to_wstring(templateId); }
inline std::wstring TextKeyName(int controlId) { return std::to_wstring(static_cast<unsigned>(controlId)); }
