// Quenrick.exe driven through its windows, as the end-to-end tests drive it, against a frame it reaches
// through Wine's own HID stack inside the virtual machine of the test on that stack (WineHidTests.cpp).
// That test made the frame and reads what the frame received once this program has ended; this one
// checks what a user sees. The frame answers the probe with kWineHidProbeValue, the query with the
// simulated frame's own information, and captures each point by itself.

#include "calibration_screen.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/program_under_test.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "information_dialog.h"
#include "program_session.h"
#include "wine_hid_frame.h"

#include <doctest/doctest.h>
#include <iterator>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// Under emulation Wine starts a program, and the program finds the frame, in tens of seconds rather
// than seconds; a point takes a few seconds.
constexpr auto kEmulatedWindowTimeout = 60s;
constexpr auto kEmulatedReactionTimeout = 30s;
constexpr auto kEmulatedCalibrationTimeout = 120s;

std::vector<std::wstring> InformationValues(HWND dialog) {
    std::vector<std::wstring> texts;
    for (int id : kInformationValues) texts.push_back(WindowText(ControlById(dialog, id)));
    return texts;
}

}  // namespace

TEST_CASE("the frame found with its probe's value, its nine values in Version Info, and a whole calibration") {
    Process program = Process::Start(ProgramUnderTest());
    const HWND mainWindow =
        WaitForTopLevelWindow(program.Id(), WindowQuery{kEnglishCaption, kDialogClass}, kEmulatedWindowTimeout);
    REQUIRE(mainWindow != nullptr);

    const std::wstring probeValue = std::to_wstring(kWineHidProbeValue);
    const HWND box = ControlById(mainWindow, kProbeValueBox);
    CHECK(ReadUntilEqual([&] { return ReadWindowText(box); }, probeValue, kEmulatedReactionTimeout) == probeValue);
    for (int id : kMainButtons) CHECK(IsEnabled(ControlById(mainWindow, id)));

    ClickButton(ControlById(mainWindow, kVersionInfoButton));
    const HWND information =
        WaitForTopLevelWindow(program.Id(), WindowQuery{kInformationCaption, kDialogClass}, kEmulatedReactionTimeout);
    REQUIRE(information != nullptr);
    CHECK(ReadUntilEqual([&] { return InformationValues(information); }, kDefaultInformation,
                         kEmulatedReactionTimeout) == kDefaultInformation);
    ClickButton(ControlById(information, kInformationOkButton));
    REQUIRE(WaitUntil([&] { return !IsWindow(information) && IsEnabled(mainWindow); }, kEmulatedReactionTimeout));

    ClickButton(ControlById(mainWindow, kCalibrationButton));
    const HWND calibration = WaitForCalibrationWindow(program.Id(), kEmulatedReactionTimeout);
    REQUIRE(calibration != nullptr);
    const RECT covered = ScreenRect(calibration);
    const RECT display = PrimaryDisplay();
    CHECK(EqualRect(&covered, &display));
    // The frame captures every point by itself: the window closes by itself after the fourth.
    REQUIRE(WaitUntil([&] { return !IsWindow(calibration); }, kEmulatedCalibrationTimeout));
    CHECK(WaitUntil([&] { return IsEnabled(mainWindow); }, kEmulatedReactionTimeout));

    // Ended as a crash would end it, so that the calibration's exit command stays the frame's last.
    program.Terminate();
}
