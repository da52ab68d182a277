// Walks the demo program through a whole calibration and the information dialog by itself, saving a
// screenshot of each stage, for a person without a display to look at. Usage: walkthrough <demo.exe>

#include "demo_driver.h"
#include "demo_session.h"
#include "demo_settings.h"
#include "harness/harness_error.h"
#include "harness/input.h"
#include "harness/png_file.h"
#include "harness/screen_capture.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// The control id looked up in the information dialog; Walk waits for this control's text before
// the last screenshot.
constexpr int kFirstInfoValue = 1004;
// A target counts as shown once the centre of its cross is black, so the rest of the picture gets
// this long to be painted before the capture.
constexpr auto kPaintSettle = std::chrono::milliseconds(150);

// Names the stage and its screenshot, which lands in the current folder.
void Report(const std::filesystem::path& shot) { std::printf("%ls\n", shot.filename().c_str()); }

// No touches are needed, since the session is started with kAcksByItself. A target, a dialog or a
// calibration end that does not come in time throws, which main turns into exit code 1.
void Walk() {
    const e2e::DemoSession session(e2e::FrameSettings{{e2e::kDemoAck, e2e::kAcksByItself}});
    Report(e2e::SaveScreenshotOf(session.MainWindow(), L"walkthrough-1-main-window"));

    e2e::ClickButton(e2e::ControlById(session.MainWindow(), e2e::kCalibrationButton));
    for (int target = 1; target <= 4; ++target) {
        if (!demo::WaitForTarget(target)) throw e2e::HarnessError("target " + std::to_string(target) + " never showed");
        Sleep(static_cast<DWORD>(kPaintSettle.count()));
        const std::filesystem::path shot = e2e::ScreenshotPath(L"walkthrough-2-target-" + std::to_wstring(target));
        e2e::SavePng(e2e::CaptureScreen(), shot);
        Report(shot);
    }
    // The main window being enabled again is taken as the end of the calibration, and the
    // information button is clicked only after that.
    if (!e2e::WaitUntil([&] { return e2e::IsEnabled(session.MainWindow()); }, e2e::kWindowTimeout))
        throw e2e::HarnessError("the calibration did not end");

    e2e::ClickButton(e2e::ControlById(session.MainWindow(), e2e::kVersionInfoButton));
    HWND info = e2e::WaitForTopLevelWindow(
        session.Program().Id(), e2e::WindowQuery{e2e::kInformationCaption, e2e::kDialogClass}, e2e::kWindowTimeout);
    if (!info) throw e2e::HarnessError("the information dialog did not show");
    const HWND firstValue = e2e::ControlById(info, kFirstInfoValue);
    // A timeout here does not throw: the dialog is then saved with the value still empty.
    e2e::WaitUntil([&] { return !e2e::WindowText(firstValue).empty(); }, e2e::kWindowTimeout);
    Report(e2e::SaveScreenshotOf(info, L"walkthrough-3-device-information"));
    // Return goes to the dialog first and Escape to the main window after it; the wait for the
    // exit comes before the session is destroyed.
    e2e::PressKey(info, VK_RETURN);
    e2e::PressKey(session.MainWindow(), VK_ESCAPE);
    session.Program().WaitForExit(e2e::kWindowTimeout);
}

}  // namespace

int main() {
    try {
        Walk();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "walkthrough failed: %s\n", error.what());
        return 1;
    }
}
