// The download's sample language file and its settings file, copied beside the downloaded Quenrick.exe as
// its README tells a user: the file states every key the program reads, read as the program reads it
// (through the system's profile functions), and the program selects it and shows its texts.

#include "harness/doctest_printing.h"
#include "harness/program_under_test.h"
#include "harness/window_state.h"
#include "program_session.h"
#include "scratch_folder.h"

#include <algorithm>
#include <doctest/doctest.h>
#include <string>

using namespace e2e;

namespace {

constexpr wchar_t kSampleFolder[] = L"language-sample";
constexpr wchar_t kLanguageFileName[] = L"English.lng";
constexpr wchar_t kSettingsName[] = L"Quenrick.ini";
constexpr unsigned kEnglishUnitedStates = 1033;
constexpr wchar_t kMainWindowSection[] = L"102";
constexpr wchar_t kMainWindowCaptionKey[] = L"0";
constexpr DWORD kTextCapacity = 1024;
// A drop-down combo box shows the text of its edit field, a child with this id of its own, which the
// language file's texts reach after the box itself.
constexpr wchar_t kComboBoxClass[] = L"ComboBox";
constexpr wchar_t kComboBoxEditKey[] = L"1001";

std::wstring ProfileText(const std::filesystem::path& file, const wchar_t* section, const wchar_t* key) {
    wchar_t text[kTextCapacity] = {};
    const DWORD length = GetPrivateProfileStringW(section, key, L"", text, kTextCapacity, file.c_str());
    return std::wstring(text, length);
}

// The downloaded Quenrick.exe (x64\Quenrick.exe of the unpacked zip, beside the sample folder) copied into a
// folder of its own with the sample's two files.
class InstalledWithSample {
public:
    InstalledWithSample() {
        const std::filesystem::path downloaded = ProgramUnderTest();
        const std::filesystem::path sample = downloaded.parent_path().parent_path() / kSampleFolder;
        std::filesystem::copy_file(downloaded, Program());
        std::filesystem::copy_file(sample / kLanguageFileName, LanguageFile());
        std::filesystem::copy_file(sample / kSettingsName, SettingsFile());
    }

    std::filesystem::path Program() const { return m_folder.Path() / L"Quenrick.exe"; }
    std::filesystem::path LanguageFile() const { return m_folder.Path() / kLanguageFileName; }
    std::filesystem::path SettingsFile() const { return m_folder.Path() / kSettingsName; }

private:
    ScratchFolder m_folder;
};

bool HasBuiltInText(int controlId) { return std::ranges::find(kMainButtons, controlId) != std::end(kMainButtons); }

}  // namespace

TEST_CASE("the sample names its language, font and instructions, and its settings file selects it") {
    const InstalledWithSample installed;
    const std::filesystem::path languageFile = installed.LanguageFile();
    CHECK(GetPrivateProfileIntW(L"Main", L"Language", 0, installed.SettingsFile().c_str()) == kEnglishUnitedStates);
    CHECK(GetPrivateProfileIntW(L"Language", L"Language", 0, languageFile.c_str()) == kEnglishUnitedStates);
    for (const wchar_t* key : {L"FontName", L"FontSize"}) {
        CAPTURE(key);
        CHECK_FALSE(ProfileText(languageFile, L"Language", key).empty());
    }
    for (const wchar_t* key : {L"2", L"3"}) {
        CAPTURE(key);
        CHECK_FALSE(ProfileText(languageFile, L"Text", key).empty());
    }
}

TEST_CASE("the sample has a text for the main window and each of its controls, and the program shows them") {
    const InstalledWithSample installed;
    const std::filesystem::path languageFile = installed.LanguageFile();
    const ProgramSession session = StartProgram(installed.Program());
    CHECK_FALSE(ProfileText(languageFile, kMainWindowSection, kMainWindowCaptionKey).empty());
    for (HWND control : ChildControlsOf(session.mainWindow)) {
        const int id = GetDlgCtrlID(control);
        const std::wstring key = std::to_wstring(static_cast<unsigned>(id));
        CAPTURE(key);
        const std::wstring text = ProfileText(languageFile, kMainWindowSection, key.c_str());
        CHECK_FALSE(text.empty());
        // The caption and the four buttons show the program's own texts whatever a language file says.
        if (HasBuiltInText(id)) continue;
        const bool comboBox = WindowClassName(control) == kComboBoxClass;
        CHECK(WindowText(control) ==
              (comboBox ? ProfileText(languageFile, kMainWindowSection, kComboBoxEditKey) : text));
    }
}
