#pragma once
// The application: starts the shared facilities, chooses the language and runs the main window, whose
// modal run is the whole life of the program.

#include "WinApp.h"

#include <windows.h>
#include <gdiplus.h>

class QuenrickApp : public CWinApp {
public:
    QuenrickApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    Gdiplus::GdiplusStartupInput m_gdiplusStartupInput;
    ULONG_PTR m_gdiplusToken = 0;
};
