// The selected language file's texts and font put on windows.
#include "LanguageFile.h"

#include <string>

namespace {

constexpr DWORD kTextBufferLength = 1024;

}  // namespace

BOOL CALLBACK ApplyControlText(HWND window, LPARAM section) {
    // The cast turns a control id of -1 into the key "4294967295" instead of "-1".
    const std::wstring key = std::to_wstring(static_cast<unsigned>(::GetDlgCtrlID(window)));
    const std::wstring text = LanguageFileText(reinterpret_cast<const wchar_t*>(section), key.c_str());
    // An entry with an empty value reads like a missing one, so the window keeps its text.
    if (!text.empty()) ::SetWindowTextW(window, text.c_str());
    if (g_hLangFont) ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(g_hLangFont), FALSE);
    return TRUE;
}

void ApplyLanguageTexts(HWND dialog, UINT templateId) {
    if (g_szLangFile[0] == L'\0') return;
    const std::wstring section = std::to_wstring(templateId);
    // Points into the local string, which is long enough: EnumChildWindows returns only after its
    // last callback.
    const LPARAM sectionParameter = reinterpret_cast<LPARAM>(section.c_str());
    // The enumeration visits only the windows inside the dialog, so the dialog itself needs this
    // call.
    ApplyControlText(dialog, sectionParameter);
    ::EnumChildWindows(dialog, ApplyControlText, sectionParameter);
}

std::wstring LanguageFileText(const wchar_t* section, const wchar_t* key) {
    if (g_szLangFile[0] == L'\0') return {};
    wchar_t text[kTextBufferLength] = {};
    const DWORD length = ::GetPrivateProfileStringW(section, key, L"", text, kTextBufferLength, g_szLangFile);
    return std::wstring(text, length);
}
