#include "demo_driver.h"

#include "calibration_ink.h"
#include "calibration_screen.h"
#include "demo_settings.h"
#include "harness/harness_error.h"
#include "harness/screen_capture.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"

namespace demo {

namespace {

// The cross's centre falls between pixels at most screen sizes: look at the pixels around it.
constexpr int kCentreReach = 2;
constexpr int kCrossPixelsNearCentre = 5;
constexpr auto kTargetTimeout = std::chrono::seconds(10);
constexpr auto kTargetPollInterval = std::chrono::milliseconds(1);

}  // namespace

e2e::ProgramSession StartDemo(const std::filesystem::path& program, const wchar_t* acknowledgement,
                              const std::filesystem::path& recordFile, std::vector<e2e::EnvironmentVariable> settings) {
    e2e::StartOptions options;
    options.environment = std::move(settings);
    options.environment.push_back({e2e::kDemoAck, acknowledgement});
    if (!recordFile.empty()) options.environment.push_back({e2e::kDemoRecord, recordFile.wstring()});
    e2e::ProgramSession session = e2e::StartProgram(program, options);
    const HWND calibration = e2e::ControlById(session.mainWindow, e2e::kCalibrationButton);
    if (!e2e::WaitUntil([&] { return e2e::IsEnabled(calibration); }, e2e::kWindowTimeout))
        throw e2e::HarnessError("the demo did not find its frame");
    return session;
}

bool IsTargetShown(int target) {
    const POINT centre = e2e::TargetTouchPoint(target);
    const RECT around{centre.x - kCentreReach, centre.y - kCentreReach, centre.x + kCentreReach + 1,
                      centre.y + kCentreReach + 1};
    const e2e::Bitmap pixels = e2e::CaptureScreenRect(around);
    int dark = 0;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) dark += IsInk(pixels.Pixel(x, y));
    return dark >= kCrossPixelsNearCentre;
}

bool WaitForTarget(int target) {
    return e2e::WaitUntil([target] { return IsTargetShown(target); }, kTargetTimeout, kTargetPollInterval);
}

}  // namespace demo
