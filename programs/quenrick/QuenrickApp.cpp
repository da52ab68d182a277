#include "QuenrickApp.h"

#include "Discovery.h"
#include "GdiplusFunctions.h"
#include "HidBackend.h"
#include "Language.h"
#include "MainWindowRun.h"
#include "ProgramPaths.h"
#include "SleepClock.h"
#include "SystemBuiltInLanguage.h"
#include "Win32FrameLock.h"

#include <commctrl.h>

QuenrickApp theApp;

namespace {

// The frame's interface among the system's HID interfaces; nullptr when it is not there.
std::unique_ptr<HidInterface> DiscoverFrame() {
    std::unique_ptr<HidEnumerator> interfaces = OpenHidEnumerator();
    return FindFrameInterface(*interfaces);
}

}  // namespace

BOOL QuenrickApp::InitInstance() {
    INITCOMMONCONTROLSEX commonControls{sizeof(commonControls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&commonControls);
    CWinApp::InitInstance();

    // Chosen before any window exists; every window that uses it is gone before it.
    const Language language = SelectLanguage(ExecutablePath());
    const BuiltInLanguage builtInLanguage = SystemBuiltInLanguage();
    // The worker pauses on it; it outlives the worker, which ends within RunMainWindow.
    SleepClock clock;
    RunMainWindow(language, builtInLanguage, [&clock](std::function<void(const SystemError&)> frameUnavailable) {
        // Each exchange holds the frame's lock that every program of the machine shares, so that
        // quenrick-cli or a second copy of the tool cannot talk to the frame in the middle of one.
        return std::make_unique<FrameWorker>(
            FrameWorker::Setup{clock, DiscoverFrame, OpenSystemFrameLock, nullptr, std::move(frameUnavailable)});
    });
    return FALSE;
}

int QuenrickApp::ExitInstance() {
    // Started by the first calibration window, if one was opened.
    StopGdiplus();
    return CWinApp::ExitInstance();
}
