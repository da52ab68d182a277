#include "language_test_case.h"

#include "harness/doctest_printing.h"
#include "harness/program_under_test.h"
#include "language_test_folder.h"
#include "language_test_launch.h"

#include <algorithm>
#include <doctest/doctest.h>

namespace {

using namespace language_report;

constexpr std::wstring_view kLanguageFilePattern = L"*.lng";
constexpr const wchar_t* kSettingsSection = L"Main";
constexpr const wchar_t* kSettingsLanguageKey = L"Language";
constexpr DWORD kStoredValueLength = 64;
// A fact that the probe did not report, told apart from every value that it can report.
constexpr std::wstring_view kNotReported = L"<not reported>";

std::wstring FactOf(const Report& report, std::string_view key) {
    const auto fact = report.find(key);
    return fact == report.end() ? std::wstring(kNotReported) : fact->second;
}

std::wstring ExpectedLanguageFile(const LanguageCase& languageCase, const std::wstring& directory,
                                  const std::vector<std::wstring>& listing) {
    if (languageCase.selectable.empty()) return {};
    const auto first = std::find_first_of(listing.begin(), listing.end(), languageCase.selectable.begin(),
                                          languageCase.selectable.end());
    REQUIRE_MESSAGE(first != listing.end(), "a selectable file is missing from the listing");
    return directory + *first;
}

std::wstring ExpectedFontDescription(const std::optional<ExpectedFont>& expected) {
    if (!expected) return std::wstring(kNoFont);
    REQUIRE(expected->face.size() < LF_FACESIZE);
    LOGFONTW font{};
    font.lfHeight = expected->height;
    font.lfCharSet = DEFAULT_CHARSET;
    expected->face.copy(font.lfFaceName, expected->face.size());
    return DescribeFont(font);
}

std::wstring StoredLanguage(const std::wstring& settingsPath) {
    wchar_t value[kStoredValueLength] = {};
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
    if (storedId) {
        const std::wstring settingsName(kSettingsFileName);
        REQUIRE_MESSAGE(after.count(settingsName) == 1, "the settings file was not written");
        CHECK_FALSE(after[settingsName].directory);
        CHECK(StoredLanguage(directory + settingsName) == std::to_wstring(*storedId));
        after.erase(settingsName);
        before.erase(settingsName);
    }
    CHECK(NamesOf(after) == NamesOf(before));
    for (const auto& [name, state] : before) {
        const auto found = after.find(name);
        CHECK_MESSAGE((found != after.end() && found->second == state), "changed: ", name);
    }
}

}  // namespace

void CheckLanguageCase(const LanguageCase& languageCase) {
    INFO("case: ", languageCase.name);
    const size_t directoryLength =
        languageCase.probePathLength == 0 ? 0 : languageCase.probePathLength - kProbeFileName.size();
    const CaseFolder folder(directoryLength);
    const std::wstring& directory = folder.ProbeDirectory();
    const std::wstring probePath = directory + std::wstring(kProbeFileName);
    if (languageCase.probePathLength != 0) REQUIRE(probePath.size() == languageCase.probePathLength);
    REQUIRE(::CopyFileW(e2e::ProgramUnderTest().c_str(), ExtendedLengthPath(probePath).c_str(), TRUE));
    for (const FolderEntry& entry : languageCase.entries) Put(directory, entry);
    const FolderSnapshot before = SnapshotOf(directory);
    const std::vector<std::wstring> listing = ListingOf(directory, std::wstring(kLanguageFilePattern));

    ProbeRun run;
    {
        const std::vector<e2e::UniqueHandle> locks = HoldLocks(directory, languageCase.entries);
        run = RunProbe(probePath, folder.OutputPath());
    }
    CHECK_MESSAGE(run.exitCode == 0, "the probe failed or crashed: exit code ", run.exitCode);
    const Report report = Parse(run.output);
    CHECK(FactOf(report, kSelectedId) == std::to_wstring(languageCase.selectedId));
    CHECK(FactOf(report, kLanguageFile) == ExpectedLanguageFile(languageCase, directory, listing));
    CHECK(FactOf(report, kLanguageFont) == ExpectedFontDescription(languageCase.font));
    for (const auto& [key, value] : languageCase.facts) {
        INFO("fact: ", key);
        CHECK(FactOf(report, key) == value);
    }
    CheckFolderAfterwards(directory, before, languageCase.storedId);
}
