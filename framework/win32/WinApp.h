#pragma once
// The application object: the program's one global instance derives from CWinApp, and the entry point
// runs InitInstance and then ExitInstance, whose result is the process exit code. The program's life is
// its main window's modal run inside InitInstance, so there is no message loop here.

#include <windows.h>

class CWinApp {
public:
    CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
    virtual ~CWinApp();

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    HINSTANCE m_instance = nullptr;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetResourceHandle();
