#pragma once
// The application object: the program's one global instance derives from CWinApp, and the entry point
// runs InitInstance and then ExitInstance, whose result is the process exit code. The program's life is
// its main window's modal run inside InitInstance, so there is no message loop here.

#include <windows.h>
#include <atomic>

class CWnd;

class CWinApp {
public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    HINSTANCE m_hInstance = nullptr;
    // Written by the UI thread around the main window's run, read by any thread that runs a dialog (the
    // reset's result on its worker thread looks for an owner).
    std::atomic<CWnd*> m_pMainWnd{nullptr};
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetResourceHandle();
