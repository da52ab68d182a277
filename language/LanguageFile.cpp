#include "LanguageFile.h"

#include "ProgramPaths.h"

#include <cstdlib>
#include <cwchar>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

wchar_t g_szLangFile[MAX_PATH] = {};
HFONT g_hLangFont = nullptr;

namespace {

constexpr const wchar_t* kSettingsSection = L"Main";
constexpr const wchar_t* kSettingsLanguageKey = L"Language";
constexpr const wchar_t* kLanguageSection = L"Language";
constexpr const wchar_t* kLanguageIdKey = L"Language";
constexpr const wchar_t* kFontNameKey = L"FontName";
constexpr const wchar_t* kFontSizeKey = L"FontSize";
constexpr const wchar_t* kLanguageFilePattern = L"*.lng";
constexpr DWORD kTextBufferLength = 1024;
constexpr int kPointsPerInch = 72;

struct InformationContextDeleter {
    void operator()(HDC context) const { ::DeleteDC(context); }
};
using InformationContext = std::unique_ptr<std::remove_pointer_t<HDC>, InformationContextDeleter>;

int DisplayDotsPerInch() {
    const InformationContext display(::CreateICW(L"DISPLAY", nullptr, nullptr, nullptr));
    return display ? ::GetDeviceCaps(display.get(), LOGPIXELSY) : 0;
}

// The height that asks for a character of `points` points on the display: negative, as a character height.
LONG FontHeightForPoints(int points) {
    if (points == 0) return 0;  // the face's default size
    const int dotsPerInch = DisplayDotsPerInch();
    // MulDiv answers -1 when the rounded pixel height does not fit in an int, which would ask for a font one
    // pixel tall; a size that large is no size, so the face's default stands.
    const long long pixels =
        (std::llabs(static_cast<long long>(points) * dotsPerInch) + kPointsPerInch / 2) / kPointsPerInch;
    if (pixels > std::numeric_limits<int>::max()) return 0;
    return -::MulDiv(points, dotsPerInch, kPointsPerInch);
}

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
    const UINT stored = ::GetPrivateProfileIntW(kSettingsSection, kSettingsLanguageKey, ::GetUserDefaultLangID(),
                                                settings->c_str());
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
    LOGFONTW font{};
    if (::GetPrivateProfileStringW(kLanguageSection, kFontNameKey, L"", font.lfFaceName, LF_FACESIZE, g_szLangFile) == 0)
        return;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfHeight = FontHeightForPoints(
        static_cast<int>(::GetPrivateProfileIntW(kLanguageSection, kFontSizeKey, 0, g_szLangFile)));
    g_hLangFont = ::CreateFontIndirectW(&font);
}

BOOL CALLBACK ApplyControlText(HWND window, LPARAM section) {
    const std::wstring key = std::to_wstring(static_cast<unsigned>(::GetDlgCtrlID(window)));
    const std::wstring text = LanguageFileText(reinterpret_cast<const wchar_t*>(section), key.c_str());
    if (!text.empty()) ::SetWindowTextW(window, text.c_str());
    if (g_hLangFont) ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(g_hLangFont), FALSE);
    return TRUE;
}

void ApplyLanguageTexts(HWND dialog, UINT templateId) {
    if (g_szLangFile[0] == L'\0') return;
    const std::wstring section = std::to_wstring(templateId);
    const LPARAM sectionParameter = reinterpret_cast<LPARAM>(section.c_str());
    ApplyControlText(dialog, sectionParameter);
    ::EnumChildWindows(dialog, ApplyControlText, sectionParameter);
}

std::wstring LanguageFileText(const wchar_t* section, const wchar_t* key) {
    if (g_szLangFile[0] == L'\0') return {};
    wchar_t text[kTextBufferLength] = {};
    const DWORD length = ::GetPrivateProfileStringW(section, key, L"", text, kTextBufferLength, g_szLangFile);
    return std::wstring(text, length);
}
