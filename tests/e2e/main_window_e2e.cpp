// Quenrick.exe as a user starts it on a PC without the touch frame: the main window waits for the frame,
// telling the user it is not connected, and ends on Escape or the close box.

#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/message_box.h"
#include "harness/program_under_test.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "planted_dlls.h"
#include "program_session.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// Discovery waits 1 s before its message, and 2 s after it plus 100 ms before the next attempt, whose
// message follows 1 s later. Lower bounds are the program's own pauses; upper ones leave room for Wine.
constexpr auto kFirstMessageEarliest = 900ms;
constexpr auto kNextMessageEarliest = 3000ms;
constexpr auto kMessageLatest = 8s;
constexpr int kAboutCommand = 16;
constexpr int kCheckCommand = 0x20;

struct Language {
    const wchar_t* caption;
    std::vector<std::wstring> buttonTexts;  // Calibration, Reset, Version Info, the switch
    const wchar_t* failureCaption;
    const wchar_t* failureText;
};

const Language kEnglish{
    kEnglishCaption, {L"Calibration", L"Reset", L"Version Info", L"中文"}, L"Alert!", L"Device isn't Connected!"};
const Language kChinese{
    kChineseCaption, {L"校准", L"校准重置", L"版本信息", L"English"}, L"连接失败!", L"设备无法连接!"};

std::vector<std::wstring> ButtonTexts(HWND mainWindow) {
    std::vector<std::wstring> texts;
    for (int id : kMainButtons) texts.push_back(WindowText(ControlById(mainWindow, id)));
    return texts;
}

// The window a user sees while no frame is attached, and the message that keeps coming back.
HWND WaitForFailureMessage(const ProgramSession& session, const Language& language) {
    HWND message = WaitForMessageBox(session.process.Id(), language.failureCaption, kMessageLatest);
    REQUIRE(message != nullptr);
    CHECK(MessageBoxText(message) == language.failureText);
    CHECK(OwnerOf(message) == session.mainWindow);
    return message;
}

void CheckWaitingForTheFrame(const Language& language, const std::wstring& screenshotName) {
    Stopwatch sinceStart;
    ProgramSession session = StartProgram(ProgramUnderTest());
    CHECK(WindowText(session.mainWindow) == language.caption);
    CHECK(ButtonTexts(session.mainWindow) == language.buttonTexts);
    for (int id : kMainButtons) CHECK_FALSE(IsEnabled(ControlById(session.mainWindow, id)));
    CHECK_FALSE(IsVisible(ControlById(session.mainWindow, kProbeValueBox)));
    SaveScreenshotOf(session.mainWindow, screenshotName);

    HWND message = WaitForFailureMessage(session, language);
    CHECK(sinceStart.Elapsed() >= kFirstMessageEarliest);

    PressMessageBoxButton(message, IDOK);
    Stopwatch sinceDismissal;
    CHECK(WaitUntil([&] { return !IsWindow(message); }, kReactionTimeout));
    HWND again = WaitForMessageBox(session.process.Id(), language.failureCaption, kMessageLatest);
    REQUIRE(again != nullptr);
    CHECK(sinceDismissal.Elapsed() >= kNextMessageEarliest);
    for (int id : kMainButtons) CHECK_FALSE(IsEnabled(ControlById(session.mainWindow, id)));
}

}  // namespace

TEST_CASE("without a frame the English main window waits, disabled, and says the device is not connected") {
    CheckWaitingForTheFrame(kEnglish, L"main-window");
}

TEST_CASE("Chinese (PRC) locale: Chinese texts, the switch reads English, and the Chinese failure message") {
    CheckWaitingForTheFrame(kChinese, L"main-window-chinese");
}

TEST_CASE(
    "with hid.dll, setupapi.dll and gdiplus.dll planted beside it, it loads none and waits for the frame as usual") {
    REQUIRE(LoaderPrefersPlantedDlls());
    const ProgramBesidePlantedDlls copy(ProgramUnderTest());
    const ProgramSession session = StartProgram(copy.Program());
    // By the message, GDI+ has been started and discovery has walked the HID interfaces.
    WaitForFailureMessage(session, kEnglish);
    CHECK(copy.LoadedPlantedDlls() == L"");
}

TEST_CASE("the program ends on Escape and on the close box") {
    struct Case {
        const char* name;
        void (*act)(HWND);
    };
    const Case cases[] = {
        {"Escape", [](HWND w) { PressKey(w, VK_ESCAPE); }},
        {"close box", [](HWND w) { PressCloseBox(w); }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        ProgramSession session = StartProgram(ProgramUnderTest());
        c.act(session.mainWindow);
        CHECK(session.process.WaitForExit(kExitTimeout).has_value());
    }
}

TEST_CASE("the About item of the system menu shows the About box with its own texts") {
    ProgramSession session = StartProgram(ProgramUnderTest());
    // The system menu belongs to the program's process; choosing its item sends this command.
    PostMessageW(session.mainWindow, WM_SYSCOMMAND, kAboutCommand, 0);
    HWND about =
        WaitForTopLevelWindow(session.process.Id(), WindowQuery{L"关于 Quenrick", kDialogClass}, kReactionTimeout);
    REQUIRE(about != nullptr);
    std::vector<std::wstring> texts;
    for (HWND control : ChildControlsOf(about)) texts.push_back(WindowText(control));
    REQUIRE(texts.size() == 4);
    CHECK(texts[1] == L"Quenrick，1.0 版");
    CHECK(texts[3] == L"确定");
    CHECK(OwnerOf(about) == session.mainWindow);
    SaveScreenshotOf(about, L"about-box");
    PressKey(about, VK_RETURN);
    CHECK(WaitUntil([&] { return !IsWindow(about); }, kReactionTimeout));
    CHECK(session.process.IsRunning());
}

TEST_CASE("the check of the system menu opens without a frame too, and Escape ends it") {
    ProgramSession session = StartProgram(ProgramUnderTest());
    PostMessageW(session.mainWindow, WM_SYSCOMMAND, kCheckCommand, 0);
    // A full-screen dialog without a caption, like the calibration window.
    HWND pane =
        WaitForTopLevelWindow(session.process.Id(), WindowQuery{std::wstring(), kDialogClass}, kReactionTimeout);
    REQUIRE(pane != nullptr);
    const RECT covered = ScreenRect(pane);
    CHECK(covered.right - covered.left == GetSystemMetrics(SM_CXSCREEN));
    CHECK(covered.bottom - covered.top == GetSystemMetrics(SM_CYSCREEN));
    PressKey(pane, VK_ESCAPE);
    CHECK(WaitUntil([&] { return !IsWindow(pane); }, kReactionTimeout));
    CHECK(session.process.IsRunning());
}
