#include "SystemDlls.h"
#include "WinApp.h"

// The program's globals are constructed before this and must not call into a delay-bound DLL.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    RestrictDllSearchToSystemFolder();
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    app->m_instance = instance;
    app->InitInstance();
    // Worker threads may still be running; ending the process here stops them before any global object
    // they use is destroyed.
    ::ExitProcess(static_cast<UINT>(app->ExitInstance()));
}
