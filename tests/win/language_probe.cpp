// Starts as the program starts, choosing the language before any window exists, then reports on standard
// output what the choice left behind and what the chosen file's texts and font do to a window
// (language_report.h). The language test runs it from folders of its own making.

#include "InstructionText.h"
#include "LanguageFile.h"
#include "language_probe_window.h"
#include "language_report.h"
#include "resource.h"

#include <string>

namespace {

using namespace language_report;

constexpr const wchar_t* kInstructionSection = L"Text";
constexpr const wchar_t* kFirstParagraphKey = L"2";
constexpr const wchar_t* kSecondParagraphKey = L"3";
constexpr bool kEnglishBuiltInTexts = false;

std::wstring DescribeLanguageFont() {
    LOGFONTW font{};
    if (!g_hLangFont || ::GetObjectW(g_hLangFont, sizeof font, &font) != sizeof font) return std::wstring(kNoFont);
    return DescribeFont(font);
}

std::wstring_view FontNameOf(HWND window, HFONT templateFont) {
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    if (g_hLangFont && font == g_hLangFont) return kLanguageFontName;
    return font == templateFont ? kTemplateFontName : kOtherFontName;
}

std::string WindowFacts() {
    const language_probe::ProbeWindow window;
    ApplyLanguageTexts(window.Handle(), IDD_QUENRICK_DIALOG);
    std::string facts;
    for (const auto& [key, handle] : window.Members()) {
        const std::string name(key.begin(), key.end());  // the keys are decimal digits
        facts += FormatLine(std::string(kWindowTextPrefix) + name, language_probe::WindowText(handle));
        facts += FormatLine(std::string(kWindowFontPrefix) + name, FontNameOf(handle, window.TemplateFont()));
    }
    return facts;
}

void WriteToStandardOutput(const std::string& text) {
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int wmain() {
    const WORD selectedId = SelectStartupLanguage();
    const std::wstring firstParagraph = LanguageFileText(kInstructionSection, kFirstParagraphKey);
    const std::wstring secondParagraph = LanguageFileText(kInstructionSection, kSecondParagraphKey);

    std::string report = FormatLine(kSelectedId, std::to_wstring(selectedId));
    report += FormatLine(kLanguageFile, g_szLangFile);
    report += FormatLine(kLanguageFont, DescribeLanguageFont());
    report += FormatLine(kFirstParagraph, firstParagraph);
    report += FormatLine(kSecondParagraph, secondParagraph);
    report += FormatLine(kInstructions, ChooseInstructions(kEnglishBuiltInTexts, firstParagraph, secondParagraph));
    report += WindowFacts();
    WriteToStandardOutput(report);
    return 0;
}
