#pragma once
// The touch-accuracy check, run from the main window: the pane of five targets on the monitor a
// calibration would cover, then, when all five were touched, the dialog with the figures. Escape in
// the pane ends it with nothing reported. Nothing is sent to the frame.

#include "BuiltInLanguage.h"

#include <windows.h>

void RunCalibrationCheck(HWND mainWindow, BuiltInLanguage language);
