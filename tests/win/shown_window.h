// Waiting, from another thread, for a window that a thread under test puts on screen.
#pragma once

#include <windows.h>

// The first visible top-level window of `thread` once there is one; null when none appeared within a
// limit far longer than a window takes to appear, even on a loaded machine.
HWND WaitForShownWindow(DWORD thread);
