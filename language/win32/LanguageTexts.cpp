// The language file's texts and font put on windows.
#include "Language.h"
#include "ProfileNames.h"

namespace {

constexpr DWORD kTextBufferLength = 1024;

}  // namespace

// What ApplyControlText needs, packed together because EnumChildWindows passes its callback a
// single LPARAM.
struct Language::TextApplication {
    const Language* language;
    std::wstring section;
};

BOOL CALLBACK Language::ApplyControlText(HWND window, LPARAM application) {
    const auto* applying = reinterpret_cast<const TextApplication*>(application);
    const std::wstring text = applying->language->Text(applying->section, TextKeyName(::GetDlgCtrlID(window)));
    // An empty value and a missing key look the same here, and both leave the window's own text.
    if (!text.empty()) ::SetWindowTextW(window, text.c_str());
    // WM_SETFONT hands over no ownership: the window goes on using this font, so the Language must
    // outlive the windows it was applied to.
    if (HFONT font = applying->language->Font())
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return TRUE;
}

void Language::ApplyTexts(HWND dialog, UINT templateId) const {
    if (m_file.empty()) return;
    // A local is enough, since EnumChildWindows makes all its callbacks before it returns; the
    // pointer must not be kept beyond that.
    const TextApplication application{this, TextSectionName(templateId)};
    const LPARAM parameter = reinterpret_cast<LPARAM>(&application);
    ApplyControlText(dialog, parameter);
    ::EnumChildWindows(dialog, ApplyControlText, parameter);
}

InstructionParagraphs Language::Instructions() const {
    return InstructionParagraphs{Text(kInstructionSection, kFirstParagraphKey),
                                 Text(kInstructionSection, kSecondParagraphKey)};
}

std::wstring Language::Text(const std::wstring& section, const std::wstring& key) const {
    // An empty path must find nothing; the profile functions would take it as a name in the Windows directory.
    if (m_file.empty()) return {};
    wchar_t text[kTextBufferLength] = {};
    const DWORD length =
        ::GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", text, kTextBufferLength, m_file.c_str());
    // The length leaves out the terminating null; a text cut to the buffer gives 1023.
    return std::wstring(text, length);
}
