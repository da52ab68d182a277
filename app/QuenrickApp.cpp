#include "QuenrickApp.h"

#include "CalibrationDrawing.h"
#include "LanguageFile.h"
#include "QuenrickDlg.h"

#include <commctrl.h>
#include <memory>

CQuenrickApp theApp;

CQuenrickApp::CQuenrickApp() : m_gdiplusStartupInput(nullptr, FALSE, FALSE) {}

BOOL CQuenrickApp::InitInstance() {
    INITCOMMONCONTROLSEX commonControls{sizeof(commonControls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&commonControls);
    // GDI+ draws the calibration screen; a failed start leaves that screen without text and targets.
    // Where the system has no GDI+, the screen is drawn with plain GDI instead.
    if (GdiplusAvailable()) Gdiplus::GdiplusStartup(&m_gdiplusToken, &m_gdiplusStartupInput, nullptr);
    CWinApp::InitInstance();
    SelectStartupLanguage();

    // Worker threads share the main window object, so it lives until the last of them lets go of it.
    auto mainWindow = std::make_shared<CQuenrickDlg>();
    m_pMainWnd = mainWindow.get();
    mainWindow->DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CQuenrickApp::ExitInstance() {
    if (m_gdiplusToken) Gdiplus::GdiplusShutdown(m_gdiplusToken);
    return CWinApp::ExitInstance();
}
