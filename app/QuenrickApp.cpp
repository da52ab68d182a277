#include "QuenrickApp.h"

#include "CalibrationDrawing.h"
#include "Language.h"
#include "MainDialog.h"
#include "ProgramPaths.h"

#include <commctrl.h>

QuenrickApp theApp;

QuenrickApp::QuenrickApp() : m_gdiplusStartupInput(nullptr, FALSE, FALSE) {}

BOOL QuenrickApp::InitInstance() {
    INITCOMMONCONTROLSEX commonControls{sizeof(commonControls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&commonControls);
    // GDI+ draws the calibration screen; a failed start leaves that screen without text and targets.
    // Where the system has no GDI+, the screen is drawn with plain GDI instead.
    if (GdiplusAvailable()) Gdiplus::GdiplusStartup(&m_gdiplusToken, &m_gdiplusStartupInput, nullptr);
    CWinApp::InitInstance();

    // Chosen before any window exists; every window that uses it is gone before it.
    const Language language = SelectLanguage(ExecutablePath());
    MainDialog mainWindow(language);
    mainWindow.DoModal();
    return FALSE;
}

int QuenrickApp::ExitInstance() {
    if (m_gdiplusToken) Gdiplus::GdiplusShutdown(m_gdiplusToken);
    return CWinApp::ExitInstance();
}
