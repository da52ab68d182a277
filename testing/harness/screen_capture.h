#pragma once
// Screenshots: what is on the screen, copied from the screen's device context. PrintWindow paints only
// a window's background under Wine 8, so a window is taken from the screen after it has painted, and
// whatever covers it is taken too.

#include "harness/bitmap.h"

#include <windows.h>

namespace e2e {

// A rectangle in screen coordinates; throws HarnessError when it is empty or GDI fails.
Bitmap CaptureScreenRect(const RECT& rect);
// The window's rectangle, frame included.
Bitmap CaptureWindow(HWND window);
// The primary display.
Bitmap CaptureScreen();

}  // namespace e2e
