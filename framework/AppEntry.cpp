#include "WinApp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    app->m_hInstance = instance;
    app->InitInstance();
    // Worker threads may still be running; ending the process here stops them before any global object
    // they use is destroyed.
    ::ExitProcess(static_cast<UINT>(app->ExitInstance()));
}
