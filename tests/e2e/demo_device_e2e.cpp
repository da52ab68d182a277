// Quenrick-demo.exe driven through its windows while its simulated frame answers, is silent, or is
// unplugged: the connect probe, the reset with its result dialogs, the device information, the language
// switch and Escape, each checked on the screen and in the frame's record of what reached it.

#include "demo_session.h"
#include "demo_settings.h"
#include "exit_command_check.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/message_box.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "information_dialog.h"
#include "program_session.h"
#include "wire_record.h"

#include <chrono>
#include <doctest/doctest.h>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace e2e;

namespace {

// The exchanges pause 200 ms after every send: a reset is acknowledged no earlier than one pause after
// the click, and a silent frame is given up after seven sends, that is seven pauses.
constexpr auto kAcknowledgedResetEarliest = 200ms;
constexpr auto kFailedResetEarliest = 1400ms;
constexpr auto kResultLatest = 8s;
// Seven sends of one exchange lie six pauses apart in the frame's record (whole milliseconds).
constexpr auto kSixPausesEarliest = 1199ms;
// Discovery waits 1 s before it tells the user the frame is missing.
constexpr auto kMissingMessageEarliest = 900ms;
constexpr size_t kTriesOfAnUnansweredExchange = 7;
constexpr size_t kReadsOfAnUnansweredExchange = 6;

// The control id of the failure dialog's message: the one static without an id of its own.
constexpr int kNoControlId = -1;

// --- Texts a user sees --------------------------------------------------------------------------

struct ResultDialog {
    bool saved;
    const wchar_t* caption;
    int messageId;
    const wchar_t* message;
    int buttonId;
    const wchar_t* button;
};

const ResultDialog kSavedEnglish{true, L"Saving Status", 1026, L"Save Successfully!", 1027, L"OK"};
const ResultDialog kNotSavedEnglish{false, L"Saving Status", kNoControlId, L"Save Failed!", 1024, L"OK"};
const ResultDialog kSavedChinese{true, L"状态", 1026, L"保存成功", 1027, L"确定"};
const ResultDialog kNotSavedChinese{false, L"状态", kNoControlId, L"保存失败", 1024, L"确定"};

const std::vector<std::wstring> kEnglishMainTexts{kEnglishCaption, L"Calibration", L"Reset", L"Version Info", L"中文"};
const std::vector<std::wstring> kChineseMainTexts{kChineseCaption, L"校准", L"校准重置", L"版本信息", L"English"};

constexpr int kInformationLabels[] = {1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023};

struct InformationDialog {
    const wchar_t* caption;
    std::vector<std::wstring> labels;
};

const InformationDialog kInformationEnglish{kInformationCaption,
                                            {L"CPU Type:", L"Hardware Type:", L"XLED SUM:", L"YLED SUM:",
                                             L"XLED Begin:", L"YLED Begin:", L"Fireware Info:", L"Date of Production:",
                                             L"expand Info:"}};
// Each Chinese label ends in a space and a full-width colon.
const InformationDialog kInformationChinese{L"驱动信息",
                                            {L"CPU 型号 ：", L"硬件型号 ：", L"底边灯数 ：", L"左边灯数 ：",
                                             L"底边头灯 ：", L"左边头灯 ：", L"固件版本 ：", L"出厂日期 ：",
                                             L"附件信息 ："}};

const std::vector<std::wstring> kNoInformation(std::size(kInformationValues));

// --- Reading the windows ---------------------------------------------------------------------------

std::vector<std::wstring> TextsOf(HWND dialog, const int* ids, size_t count) {
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < count; ++i) texts.push_back(WindowText(ControlById(dialog, ids[i])));
    return texts;
}

std::vector<std::wstring> MainTexts(HWND mainWindow) {
    std::vector<std::wstring> texts{WindowText(mainWindow)};
    for (int id : kMainButtons) texts.push_back(WindowText(ControlById(mainWindow, id)));
    return texts;
}

HWND ResetButton(const DemoSession& demo) { return ControlById(demo.MainWindow(), kResetButton); }

// The ways a user ends a dialog. The result dialogs have no close box.
enum class Closing { OkButton, Enter, Escape, CloseBox };

void Close(HWND dialog, int okButtonId, Closing closing) {
    switch (closing) {
    case Closing::OkButton: ClickButton(ControlById(dialog, okButtonId)); break;
    case Closing::Enter: PressKey(dialog, VK_RETURN); break;
    case Closing::Escape: PressKey(dialog, VK_ESCAPE); break;
    case Closing::CloseBox: PressCloseBox(dialog); break;
    }
}

// Escape and Enter in a dialog belong to that dialog: the main window's Escape would have told the
// frame to leave calibration and ended the program.
void CheckKeysStayedInTheDialog(const DemoSession& demo) {
    CHECK(demo.Program().IsRunning());
    CHECK(SendTimes(demo.Record(), ExitReport()).empty());
}

void SwitchLanguage(const DemoSession& demo, const std::vector<std::wstring>& expected) {
    ClickButton(ControlById(demo.MainWindow(), kLanguageButton));
    CHECK(ReadUntilEqual([&] { return MainTexts(demo.MainWindow()); }, expected, kReactionTimeout) == expected);
}

// --- The reset -----------------------------------------------------------------------------------

struct ResetCase {
    std::string name;
    const wchar_t* frameAnswer;  // QUENRICK_DEMO_RESET
    bool switchLanguageFirst;
    const ResultDialog& result;
    Closing closing;
    const wchar_t* screenshot;
    size_t declaredReport = 0;  // the frame's declared feature report length; 0: none
};

// Reset, as the user sees it: the button disabled from the click until the result dialog is closed,
// the dialog in the interface language of the moment the result came, shown after the exchange's pauses.
void CheckReset(const ResetCase& reset) {
    CAPTURE(reset.name);
    const DemoSession demo(DeclaringReportLength({{kDemoReset, reset.frameAnswer}}, reset.declaredReport));
    if (reset.switchLanguageFirst) SwitchLanguage(demo, kChineseMainTexts);

    const Stopwatch sinceClick;
    ClickButton(ResetButton(demo));
    CHECK(WaitUntil([&] { return !IsEnabled(ResetButton(demo)); }, kReactionTimeout));
    const HWND dialog =
        WaitForTopLevelWindow(demo.Program().Id(), WindowQuery{reset.result.caption, kDialogClass}, kResultLatest);
    REQUIRE(dialog != nullptr);
    CHECK(sinceClick.Elapsed() >= (reset.result.saved ? kAcknowledgedResetEarliest : kFailedResetEarliest));
    CHECK(WindowText(ControlById(dialog, reset.result.messageId)) == reset.result.message);
    CHECK(WindowText(ControlById(dialog, reset.result.buttonId)) == reset.result.button);
    CHECK_FALSE(IsEnabled(ResetButton(demo)));
    SaveScreenshotOf(dialog, reset.screenshot);

    // What reached the frame: one reset acknowledged at once, or seven resets with six reads between.
    const WireRecord record = demo.Record();
    const std::optional<size_t> firstReset = FindFirst(record, SendOf(ResetReport()));
    REQUIRE(firstReset.has_value());
    const std::vector<std::chrono::milliseconds> sends = SendTimes(record, ResetReport());
    if (reset.result.saved) {
        CHECK(sends.size() == 1);
    } else {
        CHECK(sends.size() == kTriesOfAnUnansweredExchange);
        CHECK(Count(record, AnyRead(), *firstReset) == kReadsOfAnUnansweredExchange);
        CHECK(sends.back() - sends.front() >= kSixPausesEarliest);
    }
    if (reset.declaredReport != 0) CHECK(EverySendHasLength(record, reset.declaredReport));

    Close(dialog, reset.result.buttonId, reset.closing);
    CHECK(WaitUntil([&] { return !IsWindow(dialog); }, kReactionTimeout));
    CHECK(WaitUntil([&] { return IsEnabled(ResetButton(demo)); }, kReactionTimeout));
    CheckKeysStayedInTheDialog(demo);
}

// --- The device information ---------------------------------------------------------------------------

HWND OpenInformation(const DemoSession& demo, const InformationDialog& language) {
    ClickButton(ControlById(demo.MainWindow(), kVersionInfoButton));
    return WaitForTopLevelWindow(demo.Program().Id(), WindowQuery{language.caption, kDialogClass}, kReactionTimeout);
}

std::vector<std::wstring> InformationValues(HWND dialog) {
    return TextsOf(dialog, kInformationValues, std::size(kInformationValues));
}

void CloseWithOk(HWND dialog) {
    Close(dialog, kInformationOkButton, Closing::OkButton);
    CHECK(WaitUntil([&] { return !IsWindow(dialog); }, kReactionTimeout));
}

struct InformationCase {
    std::string name;
    std::wstring frameAnswer;  // QUENRICK_DEMO_INFO; empty: the frame's own information
    size_t querySends;         // sends of the query once it has ended
    const std::vector<std::wstring>& values;
};

void CheckInformation(const InformationDialog& language, const InformationCase& info, const wchar_t* screenshot) {
    CAPTURE(info.name);
    FrameSettings settings;
    if (!info.frameAnswer.empty()) settings.push_back({kDemoInfo, info.frameAnswer});
    const DemoSession demo(settings);

    const HWND dialog = OpenInformation(demo, language);
    REQUIRE(dialog != nullptr);
    CHECK(TextsOf(dialog, kInformationLabels, std::size(kInformationLabels)) == language.labels);
    // The values are shown once the query has ended; a query that got no answer leaves them empty.
    CHECK(WaitUntil([&] { return Count(demo.Record(), SendOf(InformationQueryReport())) >= info.querySends; },
                    kResultLatest));
    CHECK(ReadUntilEqual([&] { return InformationValues(dialog); }, info.values, kReactionTimeout) == info.values);
    CHECK(Count(demo.Record(), SendOf(InformationQueryReport())) == info.querySends);
    if (screenshot != nullptr) SaveScreenshotOf(dialog, screenshot);

    CloseWithOk(dialog);
    CHECK(WaitUntil([&] { return IsEnabled(demo.MainWindow()); }, kReactionTimeout));
}

const InformationCase kFrameInformation{"the frame's information", L"", 1, kDefaultInformation};
const InformationCase kSilentFrame{"a frame that does not answer", kSilent, kTriesOfAnUnansweredExchange,
                                   kNoInformation};

}  // namespace

TEST_CASE("the frame is found: the buttons are enabled and the probe's value lands in the hidden box") {
    struct ProbeCase {
        std::wstring frameAnswer;  // QUENRICK_DEMO_PROBE
        std::wstring shown;
        size_t probeSends;
        size_t declaredReport = 0;  // the frame's declared feature report length; 0: none
    };
    // A byte above 127 is shown unsigned; a silent frame is given up after seven tries and leaves the box
    // empty; a frame that declares reports longer than the probe's gets them padded.
    const ProbeCase cases[] = {{L"200", L"200", 1},
                               {L"255", L"255", 1},
                               {kSilent, L"", kTriesOfAnUnansweredExchange},
                               {L"200", L"200", 1, kLongDeclaredReport}};
    for (const ProbeCase& probe : cases) {
        CAPTURE(probe.frameAnswer);
        CAPTURE(probe.declaredReport);
        const DemoSession demo(DeclaringReportLength({{kDemoProbe, probe.frameAnswer}}, probe.declaredReport));
        for (int id : kMainButtons) CHECK(IsEnabled(ControlById(demo.MainWindow(), id)));
        const HWND box = ControlById(demo.MainWindow(), kProbeValueBox);
        CHECK_FALSE(IsVisible(box));
        CHECK(WaitUntil([&] { return Count(demo.Record(), SendOf(ProbeReport())) >= probe.probeSends; },
                        kReactionTimeout));
        CHECK(ReadUntilEqual([&] { return ReadWindowText(box); }, probe.shown, kReactionTimeout) == probe.shown);
        CHECK(Count(demo.Record(), SendOf(ProbeReport())) == probe.probeSends);
        if (probe.declaredReport != 0) CHECK(EverySendHasLength(demo.Record(), probe.declaredReport));
    }
}

TEST_CASE("Reset shows whether the frame saved, and stays disabled until the result is closed") {
    const ResetCase cases[] = {
        {"acknowledged", L"ack", false, kSavedEnglish, Closing::OkButton, L"reset-saved"},
        {"silent frame", kResetNeverAnswered, false, kNotSavedEnglish, Closing::Escape, L"reset-not-saved"},
        {"switched to Chinese before the click", L"ack", true, kSavedChinese, Closing::Enter, L"reset-saved-switched"},
        {"a frame that declares 64-byte reports", L"ack", false, kSavedEnglish, Closing::OkButton,
         L"reset-saved-declared-64", kLongDeclaredReport},
    };
    for (const ResetCase& reset : cases) CheckReset(reset);
}

TEST_CASE("Chinese (PRC) locale: the reset's result dialogs speak Chinese") {
    const ResetCase cases[] = {
        {"acknowledged", L"ack", false, kSavedChinese, Closing::OkButton, L"reset-saved-chinese"},
        {"silent frame", kResetNeverAnswered, false, kNotSavedChinese, Closing::Enter, L"reset-not-saved-chinese"},
    };
    for (const ResetCase& reset : cases) CheckReset(reset);
}

TEST_CASE("Version Info shows the frame's information, decoded, under English labels") {
    CheckInformation(kInformationEnglish, kFrameInformation, L"device-information");
    CheckInformation(kInformationEnglish, kSilentFrame, nullptr);
}

TEST_CASE("Chinese (PRC) locale: Version Info has the Chinese caption and labels") {
    CheckInformation(kInformationChinese, kFrameInformation, L"device-information-chinese");
}

TEST_CASE("the information dialog opened and closed over and over while its queries deliver") {
    // Closed at once (before the first reply, 200 ms after the query starts) and around the delivery,
    // in each of the ways a user closes it.
    constexpr int kShowings = 24;
    constexpr auto kDelayStep = 100ms;
    constexpr int kDelaySteps = 3;
    constexpr Closing kClosings[] = {Closing::OkButton, Closing::Enter, Closing::Escape, Closing::CloseBox};
    const DemoSession demo;
    for (int showing = 0; showing < kShowings; ++showing) {
        CAPTURE(showing);
        REQUIRE(WaitUntil([&] { return IsEnabled(demo.MainWindow()); }, kReactionTimeout));
        const HWND dialog = OpenInformation(demo, kInformationEnglish);
        REQUIRE(dialog != nullptr);
        std::this_thread::sleep_for(kDelayStep * (showing % kDelaySteps));
        Close(dialog, kInformationOkButton, kClosings[showing % std::size(kClosings)]);
        REQUIRE(WaitUntil([&] { return !IsWindow(dialog); }, kReactionTimeout));
    }
    REQUIRE(demo.Program().IsRunning());
    REQUIRE(WaitUntil([&] { return IsEnabled(demo.MainWindow()); }, kReactionTimeout));
    CHECK(ReadWindowText(demo.MainWindow()) == std::wstring(kEnglishCaption));

    const HWND last = OpenInformation(demo, kInformationEnglish);
    REQUIRE(last != nullptr);
    CHECK(ReadUntilEqual([&] { return InformationValues(last); }, kDefaultInformation, kResultLatest) ==
          kDefaultInformation);
    CloseWithOk(last);
    CheckKeysStayedInTheDialog(demo);
}

TEST_CASE("an unplugged frame: each button says it is not connected and does nothing; replugged, Reset works") {
    const DemoSession demo;
    // The connect probe runs once the frame is found; the cable is pulled after it has ended.
    const HWND probeBox = ControlById(demo.MainWindow(), kProbeValueBox);
    REQUIRE(WaitUntil([&] { return !ReadWindowText(probeBox).value_or(L"").empty(); }, kReactionTimeout));
    demo.SetPlugged(false);
    for (int button : {kResetButton, kCalibrationButton, kVersionInfoButton}) {
        CAPTURE(button);
        const size_t eventsBefore = demo.Record().size();
        const Stopwatch sinceClick;
        ClickButton(ControlById(demo.MainWindow(), button));
        const HWND message = WaitForMessageBox(demo.Program().Id(), kNotConnectedCaption, kResultLatest);
        REQUIRE(message != nullptr);
        CHECK(sinceClick.Elapsed() >= kMissingMessageEarliest);
        CHECK(MessageBoxText(message) == L"Device isn't Connected!");
        PressMessageBoxButton(message, IDOK);
        CHECK(WaitUntil([&] { return !IsWindow(message); }, kReactionTimeout));

        // The window waits 2 s more before it takes a click again, and has started nothing: no other
        // window beside it and no report sent.
        std::this_thread::sleep_for(kClicksTakenAgainAfterBox);
        CHECK(ReadWindowText(demo.MainWindow()) == std::wstring(kEnglishCaption));
        CHECK(TopLevelWindowsOf(demo.Program().Id()) == std::vector<HWND>{demo.MainWindow()});
        CHECK(Count(demo.Record(), AnySend(), eventsBefore) == 0);
        CHECK(IsEnabled(ResetButton(demo)));
    }

    demo.SetPlugged(true);
    ClickButton(ResetButton(demo));
    const HWND saved =
        WaitForTopLevelWindow(demo.Program().Id(), WindowQuery{kSavedEnglish.caption, kDialogClass}, kResultLatest);
    REQUIRE(saved != nullptr);
    CHECK(WindowText(ControlById(saved, kSavedEnglish.messageId)) == kSavedEnglish.message);
    // The reset went to the handle the click's discovery opened after the replug, and reached the frame.
    const WireRecord record = demo.Record();
    const unsigned newest = LastOpenedHandle(record);
    const EventMatch isReset = SendOf(ResetReport());
    for (const WireEvent& event : record) {
        if (!isReset(event)) continue;
        CHECK(event.handle == newest);
        CHECK(event.ok);
    }
    ClickButton(ControlById(saved, kSavedEnglish.buttonId));
    CHECK(WaitUntil([&] { return IsEnabled(ResetButton(demo)); }, kReactionTimeout));
}

TEST_CASE("the language switch flips the window's built-in texts to the other language and back") {
    const DemoSession demo;
    REQUIRE(MainTexts(demo.MainWindow()) == kEnglishMainTexts);
    SwitchLanguage(demo, kChineseMainTexts);
    SwitchLanguage(demo, kEnglishMainTexts);
}

TEST_CASE("Escape in the main window tells the frame to leave calibration, three times, and ends the program") {
    const DemoSession demo;
    PressKey(demo.MainWindow(), VK_ESCAPE);
    REQUIRE(demo.Program().WaitForExit(kExitTimeout).has_value());

    CheckOneExitCommand(demo.Record());
}
