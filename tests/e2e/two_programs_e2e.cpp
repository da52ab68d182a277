// Two programs on one frame: quenrick-cli-demo.exe started while Quenrick-demo.exe calibrates, and
// Quenrick-demo.exe on a frame whose lock this test keeps, or made so that Windows refuses it to the tool.
// Their simulated frames stand at the same device path, so they share the frame's lock as two programs on
// a real frame do; each records its own traffic, stamped with the steady clock that both processes share.
// Usage: e2e_two_programs <Quenrick-demo.exe> <quenrick-cli-demo.exe>

#include "FrameHolding.h"
#include "Win32FrameLock.h"
#include "calibration_screen.h"
#include "console_run.h"
#include "demo_session.h"
#include "demo_settings.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/message_box.h"
#include "harness/program_under_test.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "program_session.h"
#include "scratch_folder.h"
#include "wire_record.h"

#include <windows.h>
#include <doctest/doctest.h>
#include <memory>
#include <optional>
#include <sddl.h>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// The command's own wait for the frame (5 s) and its reset, well within this.
constexpr auto kCommandTimeout = 20s;
constexpr auto kCalibrationTimeout = 20s;
constexpr int kExitBusy = 75;

// The message box of an exchange that gave up on the frame, and its two messages.
constexpr wchar_t kUnavailableCaption[] = L"Touch Frame Unavailable";
constexpr wchar_t kInUse[] = L"The touch frame is in use by another program. Try again once it has finished.";
constexpr wchar_t kRefused[] = L"Windows refused this tool the touch frame:\n\n";
// Room for Wine beyond the exchange's own wait for the frame.
constexpr auto kGiveUpSlack = 3s;
constexpr wchar_t kResultCaption[] = L"Saving Status";
const std::wstring kSaved = L"Save Successfully!";
const std::wstring kNotSaved = L"Save Failed!";
constexpr wchar_t kOk[] = L"OK";

// The frame's lock as another program has it: kept by this test's thread, or a mutex of its name made by a
// program that admits no one, which Windows then refuses to the tool (an older version's may).
// The simulated frame's device path, as quenrick-cli-demo lists it: the line of the interface it names as the
// frame.
std::u16string FramePath(const std::filesystem::path& cli) {
    const ScratchFolder folder;
    const ConsoleRun listing = RunConsoleProgram(cli, {L"list"}, {}, folder.Path(), kCommandTimeout);
    const std::string named = "; the frame is interface ";
    const size_t namedAt = listing.out.rfind(named);
    REQUIRE_MESSAGE(namedAt != std::string::npos, listing.out);
    const std::string number = listing.out.substr(namedAt + named.size());
    const std::string line = "interface " + number.substr(0, number.find('\n')) + ": ";
    const size_t lineAt = listing.out.find(line);
    REQUIRE_MESSAGE(lineAt != std::string::npos, listing.out);
    const size_t pathAt = lineAt + line.size();
    const std::string path = listing.out.substr(pathAt, listing.out.find('\n', pathAt) - pathAt);
    return std::u16string(path.begin(), path.end());
}

class OtherProgramsLock {
public:
    OtherProgramsLock(const std::u16string& path, bool refusing) {
        if (!refusing) {
            m_kept = OpenSystemFrameLock(path);
            REQUIRE(m_kept->TryLock(0ms));
            return;
        }
        PSECURITY_DESCRIPTOR admitsNoOne = nullptr;
        REQUIRE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1, &admitsNoOne, nullptr));
        SECURITY_ATTRIBUTES attributes{sizeof(attributes), admitsNoOne, FALSE};
        m_refusing = ::CreateMutexW(&attributes, FALSE, FrameLockName(path).c_str());
        ::LocalFree(admitsNoOne);
        REQUIRE(m_refusing != nullptr);
    }
    ~OtherProgramsLock() { LetGo(); }
    OtherProgramsLock(const OtherProgramsLock&) = delete;
    OtherProgramsLock& operator=(const OtherProgramsLock&) = delete;

    void LetGo() {
        if (m_kept) m_kept->Unlock();
        m_kept.reset();
        if (m_refusing) ::CloseHandle(m_refusing);
        m_refusing = nullptr;
    }

private:
    std::unique_ptr<FrameLock> m_kept;
    HANDLE m_refusing = nullptr;
};

// The box that says the frame could not be had, as a user reads it; closed with its OK once read.
std::wstring ReadAndCloseUnavailableBox(const DemoSession& demo, std::chrono::milliseconds within) {
    const HWND box = WaitForMessageBox(demo.Program().Id(), kUnavailableCaption, within);
    if (!box) return L"no box";
    const std::wstring text = MessageBoxText(box);
    PressMessageBoxButton(box, IDOK);
    CHECK(WaitUntil([&] { return !IsWindow(box); }, kReactionTimeout));
    return text;
}

// The reset's result as a user reads it, closed with its OK once read.
std::wstring ReadAndCloseResetResult(const DemoSession& demo, std::chrono::milliseconds within) {
    const HWND result = WaitForTopLevelWindow(demo.Program().Id(), WindowQuery{kResultCaption, kDialogClass}, within);
    if (!result) return L"no result";
    std::wstring message;
    HWND ok = nullptr;
    for (HWND control : ChildControlsOf(result)) {
        const std::wstring text = WindowText(control);
        if (text == kOk)
            ok = control;
        else if (!text.empty())
            message = text;
    }
    REQUIRE(ok != nullptr);
    ClickButton(ok);
    CHECK(WaitUntil([&] { return !IsWindow(result); }, kReactionTimeout));
    return message;
}

}  // namespace

TEST_CASE("a frame another program keeps, or that Windows refuses the tool: the probe, a reset and the information "
          "give up in time, the user is told why, and the buttons take clicks again") {
    struct Case {
        std::string name;
        bool refusing;
        std::chrono::milliseconds giveUp;  // the exchange's wait for the frame
    };
    const Case cases[] = {
        {"kept by another program", false, kFrameBusyWait},
        {"refused by Windows", true, 0ms},
    };
    const std::u16string path = FramePath(ProgramUnderTest(1));
    for (const Case& c : cases) {
        CAPTURE(c.name);
        OtherProgramsLock other(path, c.refusing);
        const auto told = [&](const std::wstring& text) {
            if (!c.refusing) return text == kInUse;
            // The system's own words for error 5 follow ("Access is denied.", Wine's "Access denied.").
            return text.starts_with(kRefused) && text.find(L"Access") != std::wstring::npos;
        };
        // The connect probe runs as soon as the frame is found.
        const DemoSession demo;
        const HWND window = demo.MainWindow();
        std::wstring text = ReadAndCloseUnavailableBox(demo, c.giveUp + kGiveUpSlack);
        CHECK_MESSAGE(told(text), "the probe's box: " << text);

        ClickButton(ControlById(window, kResetButton));
        text = ReadAndCloseUnavailableBox(demo, c.giveUp + kGiveUpSlack);
        CHECK_MESSAGE(told(text), "the reset's box: " << text);
        CHECK(ReadAndCloseResetResult(demo, kReactionTimeout) == kNotSaved);

        ClickButton(ControlById(window, kVersionInfoButton));
        const HWND information = WaitForTopLevelWindow(
            demo.Program().Id(), WindowQuery{kInformationCaption, kDialogClass}, kReactionTimeout);
        REQUIRE(information != nullptr);
        text = ReadAndCloseUnavailableBox(demo, c.giveUp + kGiveUpSlack);
        CHECK_MESSAGE(told(text), "the information's box: " << text);
        ClickButton(ControlById(information, kInformationOkButton));
        REQUIRE(WaitUntil([&] { return !IsWindow(information); }, kReactionTimeout));

        // Every button takes clicks again; once the other program has let go, Reset reaches the frame.
        for (int id : kMainButtons)
            CHECK(WaitUntil([&] { return IsEnabled(ControlById(window, id)); }, kReactionTimeout));
        other.LetGo();
        ClickButton(ControlById(window, kResetButton));
        CHECK(ReadAndCloseResetResult(demo, kCommandTimeout) == kSaved);
        CHECK(FindFirst(demo.Record(), SendOf(ResetReport())).has_value());
    }
}

TEST_CASE("quenrick-cli reset during a calibration: its first report follows the calibration's exit reports, or 75") {
    const std::filesystem::path cli = ProgramUnderTest(1);
    const DemoSession demo(FrameSettings{{kDemoAck, kAcksByItself}});
    ClickButton(ControlById(demo.MainWindow(), kCalibrationButton));
    const HWND calibration = WaitForCalibrationWindow(demo.Program().Id(), kReactionTimeout);
    REQUIRE(calibration != nullptr);
    REQUIRE(WaitUntil([&] { return FindFirst(demo.Record(), SendOf(PointStartReport(kFirstTarget))).has_value(); },
                      kReactionTimeout));

    const ScratchFolder folder;
    const std::filesystem::path cliRecord = folder.Path() / "cli-record.txt";
    const ConsoleRun run = RunConsoleProgram(cli, {L"reset", L"--trace"}, {{kDemoRecord, cliRecord.wstring()}},
                                             folder.Path(), kCommandTimeout);
    REQUIRE(WaitUntil([&] { return !IsWindow(calibration); }, kCalibrationTimeout));

    const WireRecord calibrationRecord = demo.Record();
    const WireRecord commandRecord = ReadWireRecord(cliRecord);
    const std::vector<std::chrono::milliseconds> exits = SendTimes(calibrationRecord, ExitReport());
    REQUIRE(exits.size() == 3);
    CHECK(Count(calibrationRecord, AnySend(), *FindFirst(calibrationRecord, SendOf(ExitReport()))) == exits.size());
    CAPTURE(run.err);
    MESSAGE("quenrick-cli-demo ended with " << run.exitCode);
    if (run.exitCode == kExitBusy) {
        CHECK(run.err == "the frame is busy with another program\n");
        CHECK_FALSE(FindFirst(commandRecord, AnySend()).has_value());
        return;
    }
    CHECK(run.exitCode == 0);
    CHECK(run.out == "reset acknowledged\n");
    const std::optional<size_t> firstSend = FindFirst(commandRecord, AnySend());
    REQUIRE(firstSend.has_value());
    CHECK(TimeOf(commandRecord[*firstSend]) >= exits.back());
}
