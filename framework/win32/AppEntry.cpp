#include "SystemDlls.h"
#include "WinApp.h"

// The program's globals are constructed before this and must not call into a delay-bound DLL.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    RestrictDllSearchToSystemFolder();
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    app->m_instance = instance;
    app->InitInstance();
    // The frame's worker has been joined by now: nothing of the program runs past this.
    return app->ExitInstance();
}
