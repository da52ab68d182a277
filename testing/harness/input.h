#pragma once
// A user's keyboard actions, and clicks on push buttons, in the windows of another process.

#include <windows.h>

namespace e2e {

// Clicks a push button (BM_CLICK, posted so that the harness never waits on the program's handler).
// Throws HarnessError when the button is disabled or hidden: a user could not click it.
void ClickButton(HWND button);

// Presses and releases a key in the window's thread, at the control that has the keyboard focus (the
// window itself when that thread has no focus). Posted, so the program's own message loop sees the key
// before any dialog handling, as it sees a real key.
void PressKey(HWND window, UINT virtualKey);

// What the close box in the caption does.
void PressCloseBox(HWND window);

}  // namespace e2e
