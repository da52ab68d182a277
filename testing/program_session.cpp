/*
 * Starts the program, polls for its main window under either language's caption, and saves window
 * captures as PNG files in the current directory.
 */
#include "program_session.h"

#include "harness/harness_error.h"
#include "harness/png_file.h"
#include "harness/screen_capture.h"
#include "harness/wait.h"

namespace e2e {

ProgramSession StartProgram(const std::filesystem::path& program, const StartOptions& options) {
    Process process = Process::Start(program, options);
    HWND mainWindow = nullptr;
    // The result of the wait is not needed: mainWindow stays null when the time runs out, and the
    // check below throws on that.
    WaitUntil(
        [&] {
            mainWindow = FindTopLevelWindow(process.Id(), WindowQuery{kEnglishCaption, kDialogClass});
            // Tried only when the English caption finds nothing.
            if (!mainWindow) mainWindow = FindTopLevelWindow(process.Id(), WindowQuery{kChineseCaption, kDialogClass});
            return mainWindow != nullptr;
        },
        kWindowTimeout);
    if (!mainWindow) throw HarnessError("the main window did not appear");
    return ProgramSession{std::move(process), mainWindow};
}

std::filesystem::path ScreenshotPath(const std::wstring& name) {
    return std::filesystem::current_path() / (name + L".png");
}

std::filesystem::path SaveScreenshotOf(HWND window, const std::wstring& name) {
    const std::filesystem::path path = ScreenshotPath(name);
    SavePng(CaptureWindow(window), path);
    return path;
}

}  // namespace e2e
