#pragma once
// One case of the language test: what lies beside the probe when it starts, and what must follow. The
// probe starts as the program does, from a fresh folder, and reports what the language module did
// (language_report.h); the folder is then checked for anything written that should not be.

#include "language_report.h"
#include "language_test_files.h"

#include <windows.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::wstring_view kProbeFileName = L"language_probe.exe";
inline constexpr std::wstring_view kSettingsFileName = L"language_probe.ini";

struct ExpectedFont {
    LONG height;
    std::wstring face;
};

struct LanguageCase {
    std::string name{};
    std::vector<FolderEntry> entries{};  // put beside the probe in this order
    WORD selectedId = 0;                 // what SelectStartupLanguage returns
    // The selected file is whichever of these the directory lists first; no file is selected when empty.
    std::vector<std::wstring> selectable{};
    std::optional<ExpectedFont> font{};  // the language font; nothing for none
    // The language that the settings file holds afterwards; nothing: the folder is left exactly as it was.
    std::optional<WORD> storedId{};
    language_report::Report facts{};  // further facts that the probe must report, as it reports them
    size_t probePathLength = 0;       // the length of the probe's full path; 0 keeps it short
};

void CheckLanguageCase(const LanguageCase& languageCase);
