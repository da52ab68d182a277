#pragma once
// What the program says when the thread that talks to the frame could not be started (the system is out
// of threads or memory): nothing would ever come back from the frame, so it says so, and ends.

#include "BuiltInLanguage.h"

#include <windows.h>

// A message box owned by `owner` (none when null), in the given language; returns once it is closed.
void ShowWorkerNotStarted(HWND owner, BuiltInLanguage language);
