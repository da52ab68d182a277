#pragma once
// What a window says when the worker that would run its exchange could not be started (the system is out
// of threads or memory): nothing will come back, so the window says so, and closes.

#include <windows.h>

const wchar_t* WorkerNotStartedText(bool chinese);
const wchar_t* WorkerNotStartedCaption(bool chinese);

// A message box owned by `owner`, in Chinese or English; returns once it is closed.
void ShowWorkerNotStarted(HWND owner, bool chinese);
