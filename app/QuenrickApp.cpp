#include "QuenrickApp.h"

#include "GdiplusFunctions.h"
#include "Language.h"
#include "MainDialog.h"
#include "ProgramPaths.h"

#include <commctrl.h>

QuenrickApp theApp;

BOOL QuenrickApp::InitInstance() {
    INITCOMMONCONTROLSEX commonControls{sizeof(commonControls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&commonControls);
    CWinApp::InitInstance();

    // Chosen before any window exists; every window that uses it is gone before it.
    const Language language = SelectLanguage(ExecutablePath());
    MainDialog mainWindow(language);
    mainWindow.DoModal();
    return FALSE;
}

int QuenrickApp::ExitInstance() {
    // Started by the first calibration window, if one was opened.
    StopGdiplus();
    return CWinApp::ExitInstance();
}
