// Which language file is in use: the settings file's choice, the search beside the executable.
#include "LanguageFile.h"

#include "LanguageFileFormat.h"
#include "LanguageFont.h"
#include "ProgramPaths.h"

#include <cwchar>
#include <memory>
#include <optional>
#include <type_traits>

wchar_t g_szLangFile[MAX_PATH] = {};
HFONT g_hLangFont = nullptr;

namespace {

constexpr const wchar_t* kSettingsSection = L"Main";
constexpr const wchar_t* kSettingsLanguageKey = L"Language";
constexpr const wchar_t* kLanguageIdKey = L"Language";
constexpr const wchar_t* kLanguageFilePattern = L"*.lng";

// The settings path, or nothing when the executable's path is too long to use.
std::optional<std::wstring> SettingsPath() {
    const std::optional<std::wstring> executable = ExecutablePath();
    if (!executable) return std::nullopt;
    std::wstring settings = SettingsPathFor(*executable);
    if (settings.size() > kMaxPathLength) return std::nullopt;
    return settings;
}

struct ListingCloser {
    void operator()(HANDLE listing) const { ::FindClose(listing); }
};
using Listing = std::unique_ptr<std::remove_pointer_t<HANDLE>, ListingCloser>;

// The first language file in listing order that states `languageId`, or an empty path.
std::wstring FindLanguageFile(const std::wstring& directory, WORD languageId) {
    WIN32_FIND_DATAW entry;
    const HANDLE first = ::FindFirstFileW((directory + kLanguageFilePattern).c_str(), &entry);
    if (first == INVALID_HANDLE_VALUE) return {};
    const Listing listing(first);
    std::wstring found;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::wstring path = directory + entry.cFileName;
        if (path.size() > kMaxPathLength) continue;  // g_szLangFile could not hold it
        if (::GetPrivateProfileIntW(kLanguageSection, kLanguageIdKey, 0, path.c_str()) == languageId) found = path;
    } while (found.empty() && ::FindNextFileW(listing.get(), &entry));
    return found;
}

}  // namespace

WORD SelectStartupLanguage() {
    const std::optional<std::wstring> settings = SettingsPath();
    if (!settings) return 0;
    const UINT stored =
        ::GetPrivateProfileIntW(kSettingsSection, kSettingsLanguageKey, ::GetUserDefaultLangID(), settings->c_str());
    const WORD languageId = LOWORD(stored);
    if (languageId == 0) return 0;

    const std::wstring languageFile = FindLanguageFile(DirectoryOf(*settings), languageId);
    if (languageFile.empty()) return 0;
    std::wcsncpy(g_szLangFile, languageFile.c_str(), kMaxPathLength);
    ApplyLanguage(languageId);
    return languageId;
}

void ApplyLanguage(WORD languageId) {
    if (const std::optional<std::wstring> settings = SettingsPath()) {
        ::WritePrivateProfileStringW(kSettingsSection, kSettingsLanguageKey, std::to_wstring(languageId).c_str(),
                                     settings->c_str());
    }

    // An empty path must find nothing; the profile functions would take it as a name in the Windows directory.
    if (g_szLangFile[0] == L'\0') return;
    if (HFONT font = CreateLanguageFont(g_szLangFile)) g_hLangFont = font;
}
