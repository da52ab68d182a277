/*
 * Runs one language case from start to finish: fills a folder, selects the language for a program
 * path in it, and compares the outcome with what the case expects. CheckLanguageCase sets the
 * order. The folder's snapshot and listing are taken once the files are in place and before the
 * selection, which may write the settings file; the locks last for the selection alone, so that
 * the checks can read the files afterwards.
 */
#include "language_test_case.h"

#include "InstructionText.h"
#include "Language.h"
#include "ProfileNames.h"
#include "harness/doctest_printing.h"
#include "language_test_folder.h"
#include "language_test_window.h"
#include "resource.h"

#include <algorithm>
#include <doctest/doctest.h>

namespace {

// Ample for a WORD, which has five digits at most; a longer stored value would be cut and fail the
// comparison.
constexpr DWORD kStoredValueLength = 64;

std::wstring ExpectedLanguageFile(const LanguageCase& languageCase, const std::wstring& directory,
                                  const std::vector<std::wstring>& listing) {
    if (languageCase.selectable.empty()) return {};
    // Walks the listing, not the case's list, so the order of the listing decides: with first.lng
    // listed ahead of second.lng, the result is first.lng however `selectable` orders them.
    const auto first = std::find_first_of(listing.begin(), listing.end(), languageCase.selectable.begin(),
                                          languageCase.selectable.end());
    REQUIRE_MESSAGE(first != listing.end(), "a selectable file is missing from the listing");
    return directory + *first;
}

// Every field of the description, so that a field that should be zero and is not shows.
std::wstring DescribeFont(const LOGFONTW& font) {
    return L"height=" + std::to_wstring(font.lfHeight) + L" width=" + std::to_wstring(font.lfWidth) + L" escapement=" +
           std::to_wstring(font.lfEscapement) + L" orientation=" + std::to_wstring(font.lfOrientation) + L" weight=" +
           std::to_wstring(font.lfWeight) + L" italic=" + std::to_wstring(font.lfItalic) + L" underline=" +
           std::to_wstring(font.lfUnderline) + L" strikeOut=" + std::to_wstring(font.lfStrikeOut) + L" charSet=" +
           std::to_wstring(font.lfCharSet) + L" outPrecision=" + std::to_wstring(font.lfOutPrecision) +
           L" clipPrecision=" + std::to_wstring(font.lfClipPrecision) + L" quality=" + std::to_wstring(font.lfQuality) +
           L" pitchAndFamily=" + std::to_wstring(font.lfPitchAndFamily) + L" face=" + font.lfFaceName;
}

constexpr std::wstring_view kNoFont = L"none";

std::wstring DescribeLanguageFont(HFONT font) {
    LOGFONTW description{};
    // GetObjectW returns the number of bytes it stored, so a handle that is not a font's gives
    // another size and is described as no font.
    if (!font || ::GetObjectW(font, sizeof description, &description) != sizeof description)
        return std::wstring(kNoFont);
    return DescribeFont(description);
}

std::wstring ExpectedFontDescription(const std::optional<ExpectedFont>& expected) {
    if (!expected) return std::wstring(kNoFont);
    // Leaves room for the terminating null, which `copy` does not write; the zeroed structure
    // supplies it.
    REQUIRE(expected->face.size() < LF_FACESIZE);
    LOGFONTW font{};
    // The fields not set here stay 0 and are part of the comparison, so a weight or an italic flag
    // in the program's font fails the case.
    font.lfHeight = expected->height;
    font.lfCharSet = DEFAULT_CHARSET;
    expected->face.copy(font.lfFaceName, expected->face.size());
    return DescribeFont(font);
}

std::wstring StoredLanguage(const std::wstring& settingsPath) {
    wchar_t value[kStoredValueLength] = {};
    // A missing file, section or key gives the empty default, which equals no number.
    const DWORD length = ::GetPrivateProfileStringW(kSettingsSection, kSettingsLanguageKey, L"", value,
                                                    kStoredValueLength, settingsPath.c_str());
    return std::wstring(value, length);
}

std::wstring NamesOf(const FolderSnapshot& snapshot) {
    std::wstring names;
    for (const auto& entry : snapshot) names += entry.first + L" ";
    return names;
}

// Everything that was there is there unchanged, and nothing was added; only the settings file may have
// been written, and then it holds `storedId`.
void CheckFolderAfterwards(const std::wstring& directory, FolderSnapshot before, std::optional<WORD> storedId) {
    FolderSnapshot after = SnapshotOf(directory);
    // The settings file is checked by its value and then taken out of both snapshots, since its
    // contents may rightly differ. `before` is a copy for that reason. The count comes first
    // because indexing the map would add a missing entry.
    if (storedId) {
        const std::wstring settingsName(kSettingsFileName);
        REQUIRE_MESSAGE(after.count(settingsName) == 1, "the settings file was not written");
        CHECK_FALSE(after[settingsName].directory);
        CHECK(StoredLanguage(directory + settingsName) == std::to_wstring(*storedId));
        after.erase(settingsName);
        before.erase(settingsName);
    }
    // Comparing the names catches added files, which the loop below would miss as it visits just
    // the earlier entries.
    CHECK(NamesOf(after) == NamesOf(before));
    for (const auto& [name, state] : before) {
        const auto found = after.find(name);
        CHECK_MESSAGE((found != after.end() && found->second == state), "changed: ", name);
    }
}

// What the language's texts and font do to the stand-in for the main window.
void CheckWindows(const LanguageCase& languageCase, const Language& language) {
    // A new window for each case, so that no text or font is left over from the one before.
    const language_window::StandInWindow window;
    language.ApplyTexts(window.Handle(), IDD_QUENRICK_DIALOG);
    for (const auto& [key, handle] : window.Members()) {
        INFO("window ", key);
        const auto text = languageCase.windowTexts.find(key);
        if (text != languageCase.windowTexts.end()) CHECK(language_window::WindowText(handle) == text->second);
        if (!languageCase.everyWindowFont) continue;
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(handle, WM_GETFONT, 0, 0));
        // Compares handles, not descriptions: a second font with the same fields would not pass.
        const HFONT expected =
            *languageCase.everyWindowFont == WindowFont::Language ? language.Font() : window.TemplateFont();
        // Without this, a language that has no font and a window that reports none would agree as
        // two nulls.
        CHECK(font != nullptr);
        CHECK(font == expected);
    }
}

void CheckInstructions(const LanguageCase& languageCase, const Language& language) {
    const InstructionParagraphs paragraphs = language.Instructions();
    if (languageCase.firstParagraph) CHECK(paragraphs.first == *languageCase.firstParagraph);
    if (languageCase.secondParagraph) CHECK(paragraphs.second == *languageCase.secondParagraph);
    if (languageCase.instructions) {
        // English built-in texts are passed in, so a case that expects the fallback compares with
        // the English instructions.
        CHECK(ChooseInstructions(BuiltInLanguage::English(), paragraphs.first, paragraphs.second) ==
              *languageCase.instructions);
    }
}

}  // namespace

void CheckLanguageCase(const LanguageCase& languageCase) {
    INFO("case: ", languageCase.name);
    // A length of 0 leaves the folder's length open. Otherwise the folder, with its closing
    // separator, gets what the file name leaves of the path, and the REQUIRE below confirms the
    // sum.
    const size_t directoryLength =
        languageCase.programPathLength == 0 ? 0 : languageCase.programPathLength - kProgramFileName.size();
    const CaseFolder folder(directoryLength);
    const std::wstring& directory = folder.ProgramDirectory();
    const std::wstring programPath = directory + std::wstring(kProgramFileName);
    if (languageCase.programPathLength != 0) REQUIRE(programPath.size() == languageCase.programPathLength);
    for (const FolderEntry& entry : languageCase.entries) Put(directory, entry);
    const FolderSnapshot before = SnapshotOf(directory);
    const std::vector<std::wstring> listing = ListingOf(directory, kLanguageFilePattern);

    // Optional so that it can be filled inside the inner block and outlive the locks, which are
    // released at the closing brace.
    std::optional<Language> language;
    {
        const std::vector<e2e::UniqueHandle> locks = HoldLocks(directory, languageCase.entries);
        language.emplace(SelectLanguage(programPath));
    }
    CHECK(language->Id() == languageCase.selectedId);
    CHECK(language->File() == ExpectedLanguageFile(languageCase, directory, listing));
    CHECK(DescribeLanguageFont(language->Font()) == ExpectedFontDescription(languageCase.font));
    CheckWindows(languageCase, *language);
    CheckInstructions(languageCase, *language);
    CheckFolderAfterwards(directory, before, languageCase.storedId);
}
