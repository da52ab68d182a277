// Which language file is in use: the settings file's choice, the search beside the executable.
#include "Language.h"

#include "LanguageFont.h"
#include "ProfileNames.h"
#include "ProgramPaths.h"

#include <optional>
#include <type_traits>

namespace {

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
        if (path.size() > kMaxPathLength) continue;  // too long for the program to use
        if (::GetPrivateProfileIntW(kLanguageSection, kLanguageIdKey, 0, path.c_str()) == languageId) found = path;
    } while (found.empty() && ::FindNextFileW(listing.get(), &entry));
    return found;
}

}  // namespace

Language SelectLanguage(const std::wstring& executablePath) {
    if (executablePath.empty() || executablePath.size() > kMaxPathLength) return {};
    const std::wstring settings = SettingsPathFor(executablePath);
    if (settings.size() > kMaxPathLength) return {};
    const UINT stored =
        ::GetPrivateProfileIntW(kSettingsSection, kSettingsLanguageKey, ::GetUserDefaultLangID(), settings.c_str());
    const WORD languageId = LOWORD(stored);
    if (languageId == 0) return {};

    std::wstring languageFile = FindLanguageFile(DirectoryOf(settings), languageId);
    if (languageFile.empty()) return {};
    // Whether the settings file can be written is not the user's concern: the choice holds for this run.
    ::WritePrivateProfileStringW(kSettingsSection, kSettingsLanguageKey, std::to_wstring(languageId).c_str(),
                                 settings.c_str());
    HFONT font = CreateLanguageFont(languageFile.c_str());
    return Language(languageId, std::move(languageFile), font);
}

Language::Language(WORD id, std::wstring file, HFONT font) : m_id(id), m_file(std::move(file)), m_font(font) {}
