#pragma once
// The program under test started as a user starts it, with its main window found.

#include "harness/process.h"
#include "harness/top_level_windows.h"

#include <windows.h>
#include <chrono>
#include <filesystem>
#include <string>

namespace e2e {

using namespace std::chrono_literals;

// The first program in a fresh Wine server takes about 2 s to show its window.
inline constexpr auto kWindowTimeout = 10s;
inline constexpr auto kReactionTimeout = 5s;
// A program told to end (Escape, the close box) is gone within this.
inline constexpr auto kExitTimeout = 5s;

// The main window's control numbers, as a user sees them through the window.
inline constexpr int kCalibrationButton = 1000;
inline constexpr int kResetButton = 1001;
inline constexpr int kVersionInfoButton = 1013;
inline constexpr int kLanguageButton = 1024;
inline constexpr int kProbeValueBox = 1025;
inline constexpr int kMainButtons[] = {kCalibrationButton, kResetButton, kVersionInfoButton, kLanguageButton};

inline constexpr wchar_t kEnglishCaption[] = L"Calibration Setting";
inline constexpr wchar_t kChineseCaption[] = L"校准设置";

// The box of a discovery that found no frame. Once it is closed the program waits 2 s before it takes a
// click again; this leaves room for its timer to fire a little late on a loaded machine.
inline constexpr wchar_t kNotConnectedCaption[] = L"Alert!";
inline constexpr auto kClicksTakenAgainAfterBox = 2300ms;

// The device information dialog: its English caption (as the program spells it) and its OK button.
inline constexpr wchar_t kInformationCaption[] = L"Device Infomation";
inline constexpr int kInformationOkButton = 1014;

struct ProgramSession {
    Process process;
    HWND mainWindow;
};

// Starts the program (in `options.workingDirectory` or its own folder) and waits for its main window.
ProgramSession StartProgram(const std::filesystem::path& program, const StartOptions& options = {});

// Where screenshots go: the folder the test runs in, which the build tree sets aside for them.
std::filesystem::path ScreenshotPath(const std::wstring& name);
// Saves the screen rectangle of `window` as a PNG screenshot and returns its path.
std::filesystem::path SaveScreenshotOf(HWND window, const std::wstring& name);

}  // namespace e2e
