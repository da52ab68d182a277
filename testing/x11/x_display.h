#pragma once
// A connection to an X display, as a person in front of it: what the screen shows (the root window's
// pixels), and the pointer and keys through the XTEST extension, which the X server treats as real input.

#include "harness/bitmap.h"

#include <memory>
#include <string>

struct _XDisplay;

namespace e2e {

class XDisplay {
public:
    // Throws HarnessError when the display cannot be opened or has no XTEST.
    explicit XDisplay(const std::string& name);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    int Width() const;
    int Height() const;

    // The whole screen, or a rectangle of it.
    Bitmap Capture() const;
    Bitmap Capture(int left, int top, int width, int height) const;

    void MovePointer(int x, int y) const;
    void PressButton() const;  // the left button
    void ReleaseButton() const;
    void Click(int x, int y) const;
    // Presses and releases the key named as X names its keysym ("Escape", "Return").
    void TypeKey(const char* keysymName) const;

    // Closes the connections of the client that owns the window under (x, y), as `xkill` does: to that
    // program its X server went away.
    void KillClientAt(int x, int y) const;

private:
    _XDisplay* m_display;
};

}  // namespace e2e
