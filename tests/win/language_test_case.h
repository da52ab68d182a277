#pragma once
// One case of the language test: what lies beside the program's path when the language is chosen, and
// what must follow. The language is chosen as the program chooses it at start-up, for a program in a fresh
// folder; its texts and font are put on a stand-in for the main window; the folder is then checked for
// anything written that should not be.

#include "language_test_files.h"

#include <windows.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's file, never made: the language is chosen from its path alone.
inline constexpr std::wstring_view kProgramFileName = L"Quenrick.exe";
inline constexpr std::wstring_view kSettingsFileName = L"Quenrick.ini";

struct ExpectedFont {
    LONG height;
    std::wstring face;
};

// Which font a window of the stand-in ends up with.
enum class WindowFont { Template, Language };

struct LanguageCase {
    std::string name{};
    std::vector<FolderEntry> entries{};  // put beside the program in this order
    WORD selectedId = 0;                 // the chosen language's id
    // The selected file is whichever of these the directory lists first; no file is selected when empty.
    std::vector<std::wstring> selectable{};
    std::optional<ExpectedFont> font{};  // the language font; nothing for none
    // The language that the settings file holds afterwards; nothing: the folder is left exactly as it was.
    std::optional<WORD> storedId{};
    // Each window of the stand-in named here (by its key in a language file) ends with this text.
    std::map<std::wstring, std::wstring> windowTexts{};
    std::optional<WindowFont> everyWindowFont{};
    // The instructions' paragraphs as the file gives them, and the text the calibration window draws.
    std::optional<std::wstring> firstParagraph{};
    std::optional<std::wstring> secondParagraph{};
    std::optional<std::wstring> instructions{};
    size_t programPathLength = 0;  // the length of the program's full path; 0 keeps it short
};

void CheckLanguageCase(const LanguageCase& languageCase);
