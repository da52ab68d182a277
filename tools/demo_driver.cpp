#include "demo_driver.h"

#include "harness/harness_error.h"
#include "harness/screen_capture.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"

namespace demo {

namespace {

constexpr int kDarkLevel = 96;
// The cross's centre falls between pixels at most screen sizes: look at the pixels around it.
constexpr int kCentreReach = 2;
constexpr int kCrossPixelsNearCentre = 5;
constexpr double kNearFraction = 0.1;
constexpr double kFarFraction = 0.9;
constexpr auto kTargetTimeout = std::chrono::seconds(10);
constexpr auto kTargetPollInterval = std::chrono::milliseconds(1);

bool IsDark(const e2e::Rgb& pixel) {
    return pixel.red < kDarkLevel && pixel.green < kDarkLevel && pixel.blue < kDarkLevel;
}

POINT TargetCentre(int target, int width, int height) {
    const bool right = target == 2 || target == 3;
    const bool bottom = target == 3 || target == 4;
    return POINT{static_cast<LONG>(width * (right ? kFarFraction : kNearFraction)),
                 static_cast<LONG>(height * (bottom ? kFarFraction : kNearFraction))};
}

}  // namespace

e2e::ProgramSession StartDemo(const std::filesystem::path& program, const wchar_t* acknowledgement,
                              const std::filesystem::path& recordFile, std::vector<e2e::EnvironmentVariable> settings) {
    e2e::StartOptions options;
    options.environment = std::move(settings);
    options.environment.push_back({L"QUENRICK_DEMO_ACK", acknowledgement});
    if (!recordFile.empty()) options.environment.push_back({L"QUENRICK_DEMO_RECORD", recordFile.wstring()});
    e2e::ProgramSession session = e2e::StartProgram(program, options);
    const HWND calibration = e2e::ControlById(session.mainWindow, e2e::kCalibrationButton);
    if (!e2e::WaitUntil([&] { return e2e::IsEnabled(calibration); }, e2e::kWindowTimeout))
        throw e2e::HarnessError("the demo did not find its frame");
    return session;
}

bool IsTargetShown(int target) {
    const POINT centre =
        TargetCentre(target, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const RECT around{centre.x - kCentreReach, centre.y - kCentreReach, centre.x + kCentreReach + 1,
                      centre.y + kCentreReach + 1};
    const e2e::Bitmap pixels = e2e::CaptureScreenRect(around);
    int dark = 0;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) dark += IsDark(pixels.Pixel(x, y));
    return dark >= kCrossPixelsNearCentre;
}

bool WaitForTarget(int target) {
    return e2e::WaitUntil([target] { return IsTargetShown(target); }, kTargetTimeout, kTargetPollInterval);
}

HWND WaitForCalibrationWindow(const e2e::ProgramSession& session) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    HWND found = nullptr;
    e2e::WaitUntil(
        [&] {
            for (HWND window : e2e::TopLevelWindowsOf(session.process.Id())) {
                const RECT rect = e2e::ScreenRect(window);
                if (window != session.mainWindow && rect.right - rect.left == screenWidth) found = window;
            }
            return found != nullptr;
        },
        e2e::kWindowTimeout);
    return found;
}

}  // namespace demo
