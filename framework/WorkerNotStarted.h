#pragma once
// What a window says when the worker that would run its exchange could not be started (the system is out
// of threads or memory): nothing will come back, so the window says so, and closes.

#include "BuiltInLanguage.h"

#include <windows.h>

// A message box owned by `owner`, in the given language; returns once it is closed.
void ShowWorkerNotStarted(HWND owner, BuiltInLanguage language);
