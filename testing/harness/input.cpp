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

// The control of `window` that has the keyboard focus, or the window itself when the focus lies
// elsewhere (in another window of that thread, or in one just destroyed).
HWND FocusOfThreadOf(HWND window) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) && thread.hwndFocus != nullptr &&
        (thread.hwndFocus == window || IsChild(window, thread.hwndFocus))) {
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
    const LPARAM keyDown =
        kSingleRepeat | (static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << kScanCodeShift);
    Post(focus, WM_KEYDOWN, virtualKey, keyDown);
    // A window that closes on the key-down (Escape in a dialog) may be gone before its key-up.
    if (!PostMessageW(focus, WM_KEYUP, virtualKey, keyDown | kKeyWasDown | kKeyIsReleasing)) {
        const DWORD error = GetLastError();
        if (IsWindow(focus)) ThrowWin32Error("PostMessageW", error);
    }
}

void PressCloseBox(HWND window) { Post(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

}  // namespace e2e
