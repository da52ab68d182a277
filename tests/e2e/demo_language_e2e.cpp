// Quenrick-demo.exe with language files beside it, as a user installs them: the file chosen through the
// settings file gives the main window its hidden texts and its font and the calibration screen its
// instructions, while the caption and the four buttons keep the program's own texts.

#include "calibration_ink.h"
#include "demo_settings.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/png_file.h"
#include "harness/program_under_test.h"
#include "harness/screen_capture.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "language_test_files.h"
#include "program_session.h"
#include "scratch_folder.h"

#include <algorithm>
#include <doctest/doctest.h>
#include <fstream>
#include <string>
#include <vector>

using namespace e2e;

namespace {

constexpr int kUnnumberedControl = -1;
// Inside a button's border and focus rectangle.
constexpr int kButtonInset = 5;
// The language font is asked for at 20 points (27 pixels at 96 dots per inch); the template's is 9.
constexpr int kLanguageFontPoints = 20;
constexpr int kTallerThanTemplateText = 16;
// The file's instructions are two short lines; the built-in first line runs about 500 pixels wide.
constexpr int kShortInstructionWidth = 250;
constexpr int kInstructionBandHeight = 120;

const std::wstring kProgramName = L"Quenrick-demo.exe";
const std::wstring kSettingsName = L"Quenrick-demo.ini";

FolderEntry ChineseLanguageFile() {
    return Utf16File(L"chinese.lng", {
                                         L"[Language]",
                                         L"Language=2052",
                                         L"FontName=WenQuanYi Micro Hei",
                                         L"FontSize=" + std::to_wstring(kLanguageFontPoints),
                                         L"[102]",
                                         L"0=语言文件的标题",
                                         L"1000=语言文件的按钮",
                                         L"1025=探针",
                                         L"4294967295=隐藏的文字",
                                         L"[Text]",
                                         L"2=请触摸目标",
                                         L"3=保持不动",
                                     });
}

FolderEntry EnglishLanguageFile() {
    return Utf16File(L"english.lng", {L"[Language]", L"Language=1033", L"[102]", L"1025=English probe"});
}

void Write(const std::filesystem::path& folder, const FolderEntry& entry) {
    std::ofstream(folder / entry.name, std::ios::binary) << entry.bytes;
}

// A folder with the demo and the given files in it, as a user unpacks the tool.
void Install(const ScratchFolder& folder, const std::vector<FolderEntry>& files) {
    std::filesystem::copy_file(ProgramUnderTest(), folder.Path() / kProgramName);
    for (const FolderEntry& file : files) Write(folder.Path(), file);
}

ProgramSession StartInstalled(const ScratchFolder& folder) {
    // The probe stays silent so that its value does not replace the hidden combo box's text.
    StartOptions options{{{kDemoProbe, kSilent}, {kDemoAck, kNeverAcks}}, {}};
    ProgramSession session = StartProgram(folder.Path() / kProgramName, options);
    const HWND calibration = ControlById(session.mainWindow, kCalibrationButton);
    REQUIRE(WaitUntil([&] { return IsEnabled(calibration); }, kWindowTimeout));
    return session;
}

// The language the settings file holds; 0 when it holds none.
UINT StoredLanguage(const ScratchFolder& folder) {
    return GetPrivateProfileIntW(L"Main", L"Language", 0, (folder.Path() / kSettingsName).c_str());
}

std::vector<std::wstring> TextsOfUnnumberedControls(HWND mainWindow) {
    std::vector<std::wstring> texts;
    for (HWND control : ChildControlsOf(mainWindow))
        if (GetDlgCtrlID(control) == kUnnumberedControl) texts.push_back(WindowText(control));
    return texts;
}

// How many pixel rows the text of a button spans on the screen.
int TextHeightOf(HWND button) {
    const Bitmap pixels = CaptureWindow(button);
    int top = pixels.Height(), bottom = -1;
    for (int y = kButtonInset; y < pixels.Height() - kButtonInset; ++y)
        for (int x = kButtonInset; x < pixels.Width() - kButtonInset; ++x)
            if (IsInk(pixels.Pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom < top ? 0 : bottom - top + 1;
}

// The width of the instructions, from their box's left edge at a quarter of the screen's width.
int InstructionWidth(const Bitmap& screen) {
    const int left = screen.Width() / 4;
    const int top = screen.Height() / 3;
    int right = left - 1;
    for (int y = top; y < top + kInstructionBandHeight; ++y)
        for (int x = left; x < screen.Width(); ++x)
            if (IsInk(screen.Pixel(x, y))) right = std::max(right, x);
    return right - left + 1;
}

}  // namespace

TEST_CASE("a UTF-16LE language file for 2052 gives the hidden texts, the font and the instructions") {
    int templateTextHeight = 0;
    {
        ScratchFolder plain;
        Install(plain, {});
        ProgramSession session = StartInstalled(plain);
        templateTextHeight = TextHeightOf(ControlById(session.mainWindow, kCalibrationButton));
        PressKey(session.mainWindow, VK_ESCAPE);
    }

    ScratchFolder folder;
    Install(folder,
            {EnglishLanguageFile(), ChineseLanguageFile(), EightBitFile(kSettingsName, {"[Main]", "Language=2052"})});
    ProgramSession session = StartInstalled(folder);

    // The program's own texts win on the caption and the four buttons; the file's stay on the rest.
    CHECK(WindowText(session.mainWindow) == kEnglishCaption);
    CHECK(WindowText(ControlById(session.mainWindow, kCalibrationButton)) == L"Calibration");
    CHECK(WindowText(ControlById(session.mainWindow, kProbeValueBox)) == L"探针");
    CHECK(TextsOfUnnumberedControls(session.mainWindow) ==
          std::vector<std::wstring>{L"隐藏的文字", L"隐藏的文字", L"隐藏的文字"});
    const int languageTextHeight = TextHeightOf(ControlById(session.mainWindow, kCalibrationButton));
    CHECK(languageTextHeight >= templateTextHeight + kTallerThanTemplateText / 2);
    CHECK(languageTextHeight >= kTallerThanTemplateText);
    SaveScreenshotOf(session.mainWindow, L"main-window-language-file");

    ClickButton(ControlById(session.mainWindow, kCalibrationButton));
    HWND calibration = nullptr;
    REQUIRE(WaitUntil(
        [&] {
            calibration = FindTopLevelWindow(session.process.Id(), WindowQuery{L"", kDialogClass});
            return calibration != nullptr;
        },
        kWindowTimeout));
    REQUIRE(WaitUntil([] { return InstructionWidth(CaptureScreen()) > 0; }, kReactionTimeout));
    const Bitmap screen = CaptureScreen();
    SavePng(screen, ScreenshotPath(L"calibration-language-file"));
    const int width = InstructionWidth(screen);
    CHECK(width > 0);
    CHECK(width < kShortInstructionWidth);
    PressKey(calibration, VK_ESCAPE);
    CHECK(WaitUntil([&] { return IsEnabled(session.mainWindow); }, kReactionTimeout));
    PressKey(session.mainWindow, VK_ESCAPE);
    CHECK(session.process.WaitForExit(kReactionTimeout).has_value());
    CHECK(StoredLanguage(folder) == 2052);
}

TEST_CASE("without a settings file the user's language is chosen and remembered") {
    ScratchFolder folder;
    Install(folder, {EnglishLanguageFile(), ChineseLanguageFile()});
    ProgramSession session = StartInstalled(folder);
    CHECK(WindowText(ControlById(session.mainWindow, kProbeValueBox)) == L"English probe");
    PressKey(session.mainWindow, VK_ESCAPE);
    CHECK(session.process.WaitForExit(kReactionTimeout).has_value());
    CHECK(StoredLanguage(folder) == 1033);
}
