#include "harness/input.h"

#include "harness/harness_error.h"

namespace e2e {
namespace {

// The lParam bits of a key message (repeat count, scan code, previous state, transition).
constexpr LPARAM kSingleRepeat = 1;
constexpr int kScanCodeShift = 16;
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;
constexpr LPARAM kKeyIsReleasing = static_cast<LPARAM>(0x80000000u);

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PostMessageW(window, message, wParam, lParam)) {
        ThrowLastError("PostMessageW");
    }
}

// SendInput's absolute coordinates run from 0 to 65536 across the primary display.
constexpr LONG kAbsoluteCoordinateRange = 65536;

LONG ToAbsoluteCoordinate(LONG pixel, int displaySize) {
    // Rounded up, so that converting back (value * size / range, truncated) lands on the same pixel.
    return static_cast<LONG>((static_cast<long long>(pixel) * kAbsoluteCoordinateRange + displaySize - 1) / displaySize);
}

// Real mouse input: it moves the pointer, goes to whatever window is under it and changes the button
// state the program can query, as a user's hand does.
void SendMouse(HWND window, POINT screenPoint, DWORD buttonFlag) {
    const HWND hit = WindowFromPoint(screenPoint);
    if (hit != window && !IsChild(window, hit)) {
        throw HarnessError("the point is not on the window (another window covers it, or it lies outside)");
    }
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = ToAbsoluteCoordinate(screenPoint.x, GetSystemMetrics(SM_CXSCREEN));
    input.mi.dy = ToAbsoluteCoordinate(screenPoint.y, GetSystemMetrics(SM_CYSCREEN));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttonFlag;
    if (SendInput(1, &input, sizeof input) != 1) {
        ThrowLastError("SendInput");
    }
}

HWND FocusOfThreadOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) && thread.hwndFocus != nullptr) {
        return thread.hwndFocus;
    }
    return window;
}

}  // namespace

void ClickButton(HWND button) {
    if (!IsWindowVisible(button) || !IsWindowEnabled(button)) {
        throw HarnessError("a hidden or disabled button cannot be clicked");
    }
    Post(button, BM_CLICK, 0, 0);
}

void PressKey(HWND window, UINT virtualKey) {
    const HWND focus = FocusOfThreadOf(window);
    const LPARAM keyDown = kSingleRepeat | (static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << kScanCodeShift);
    Post(focus, WM_KEYDOWN, virtualKey, keyDown);
    Post(focus, WM_KEYUP, virtualKey, keyDown | kKeyWasDown | kKeyIsReleasing);
}

void PressCloseBox(HWND window) {
    Post(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void PressLeftButton(HWND window, POINT screenPoint) {
    SendMouse(window, screenPoint, MOUSEEVENTF_LEFTDOWN);
}

void ReleaseLeftButton(HWND window, POINT screenPoint) {
    SendMouse(window, screenPoint, MOUSEEVENTF_LEFTUP);
}

}  // namespace e2e
