/*
 * Presses the left button on construction and lets go once, through Release or else the
 * destructor. m_held is what keeps the two from both sending a release.
 */
#include "harness/left_button_hold.h"

#include "harness/harness_error.h"

namespace e2e {
namespace {

// SendInput's absolute coordinates run from 0 to 65536 across the primary display.
constexpr long long kAbsoluteCoordinateRange = 65536;

LONG ToAbsoluteCoordinate(LONG pixel, int displaySize) {
    // Rounded up: Wine converts back by truncating, and a value rounded down lands one pixel short.
    return static_cast<LONG>((pixel * kAbsoluteCoordinateRange + displaySize - 1) / displaySize);
}

bool SendLeftButton(POINT screenPoint, DWORD buttonFlag) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ToAbsoluteCoordinate(screenPoint.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = ToAbsoluteCoordinate(screenPoint.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlag;
    return SendInput(1, &input, sizeof input) == 1;
}

}  // namespace

LeftButtonHold::LeftButtonHold(HWND window, POINT screenPoint) : m_screenPoint(screenPoint) {
    const HWND hit = WindowFromPoint(screenPoint);
    if (hit != window && !IsChild(window, hit)) {
        throw HarnessError("the point is not on the window (it lies outside, or another window covers it)");
    }
    if (!SendLeftButton(screenPoint, MOUSEEVENTF_LEFTDOWN)) {
        ThrowLastError("SendInput of a left-button press");
    }
}

LeftButtonHold::~LeftButtonHold() {
    if (m_held) {
        // The result is ignored, since throwing from a destructor would end the test program.
        SendLeftButton(m_screenPoint, MOUSEEVENTF_LEFTUP);
    }
}

void LeftButtonHold::Release() {
    if (!m_held) {
        return;
    }
    // Cleared before sending, so a release that fails and throws is not tried again by the
    // destructor.
    m_held = false;
    if (!SendLeftButton(m_screenPoint, MOUSEEVENTF_LEFTUP)) {
        ThrowLastError("SendInput of a left-button release");
    }
}

}  // namespace e2e
