#include "QuenrickApp.h"

#include "GdiplusFunctions.h"
#include "LanguageFile.h"
#include "QuenrickDlg.h"

#include <commctrl.h>
#include <memory>

CQuenrickApp theApp;

BOOL CQuenrickApp::InitInstance() {
    INITCOMMONCONTROLSEX commonControls{sizeof(commonControls), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&commonControls);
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
    // Started by the first calibration window, if one was opened.
    StopGdiplus();
    return CWinApp::ExitInstance();
}
