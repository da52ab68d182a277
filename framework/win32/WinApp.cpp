/*
 * Registers the application object as it is constructed, so that other code can reach it and its
 * instance handle.
 */
#include "WinApp.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return g_app; }

HINSTANCE AfxGetResourceHandle() {
    // Until wWinMain has stored the instance, the executable's own module handle serves.
    return g_app && g_app->m_instance ? g_app->m_instance : ::GetModuleHandleW(nullptr);
}
