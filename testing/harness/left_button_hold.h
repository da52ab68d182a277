#pragma once
// The left mouse button held down on a window of another process, as a finger holds a touch.

#include <windows.h>

namespace e2e {

// Real mouse input (SendInput): it moves the pointer, goes to whatever window lies under it, and sets
// the button state the program can query (GetKeyState, and GetAsyncKeyState on any of its threads), as
// a user's hand does. Posted mouse messages would reach the window but leave that state up.
class LeftButtonHold {
public:
    // Presses at a point in screen coordinates. Throws HarnessError when the point is not on `window`
    // (outside it, or another window covers it), where a user's press would not reach it.
    LeftButtonHold(HWND window, POINT screenPoint);
    LeftButtonHold(const LeftButtonHold&) = delete;
    LeftButtonHold& operator=(const LeftButtonHold&) = delete;
    // Releases the button if Release has not, so that a failed test leaves no button down for the next.
    ~LeftButtonHold();

    // Lets go at the same point, whatever window lies there by now (a touched window may have closed).
    // Throws HarnessError when the input cannot be sent.
    void Release();

private:
    POINT m_screenPoint;
    bool m_held = true;
};

}  // namespace e2e
