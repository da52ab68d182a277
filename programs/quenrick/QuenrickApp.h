#pragma once
// The application: starts the shared facilities, chooses the language and runs the main window, whose
// modal run is the whole life of the program.

#include "WinApp.h"

#include <windows.h>

class QuenrickApp : public CWinApp {
public:
    BOOL InitInstance() override;
    int ExitInstance() override;
};
