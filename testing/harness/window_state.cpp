#include "harness/window_state.h"

#include "harness/harness_error.h"

namespace e2e {
namespace {

// A window that takes longer than this to answer is hung, as far as a test is concerned. The program
// under test blocks its UI thread for up to 3 s by design (the pauses around its device search).
constexpr UINT kAnswerTimeoutMilliseconds = 5000;
// Longer than any window class name Windows allows.
constexpr int kClassNameCapacity = 256;
// Longer than any caption or control text the programs under test show.
constexpr int kStoredTextCapacity = 1024;

std::optional<LRESULT> Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerTimeoutMilliseconds,
                             &answer)) {
        return std::nullopt;
    }
    return static_cast<LRESULT>(answer);
}

}  // namespace

std::optional<std::wstring> ReadWindowText(HWND window) {
    const std::optional<LRESULT> length = Ask(window, WM_GETTEXTLENGTH, 0, 0);
    if (!length) {
        return std::nullopt;
    }
    // WM_GETTEXTLENGTH may overstate the length; the copy's answer is the real one.
    std::wstring text(static_cast<size_t>(*length) + 1, L'\0');
    const std::optional<LRESULT> copied = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    if (!copied) {
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(*copied));
    return text;
}

std::wstring WindowText(HWND window) {
    std::optional<std::wstring> text = ReadWindowText(window);
    if (!text) {
        ThrowLastError("WM_GETTEXT");
    }
    return *std::move(text);
}

std::wstring StoredWindowText(HWND window) {
    wchar_t text[kStoredTextCapacity] = {};
    const int length = InternalGetWindowText(window, text, kStoredTextCapacity);
    return std::wstring(text, length > 0 ? length : 0);
}

std::wstring WindowClassName(HWND window) {
    wchar_t name[kClassNameCapacity] = {};
    const int length = GetClassNameW(window, name, kClassNameCapacity);
    return std::wstring(name, length > 0 ? length : 0);
}

bool IsEnabled(HWND window) { return IsWindowEnabled(window) != FALSE; }

bool IsVisible(HWND window) { return IsWindowVisible(window) != FALSE; }

RECT ScreenRect(HWND window) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) {
        ThrowLastError("GetWindowRect");
    }
    return rect;
}

HWND OwnerOf(HWND window) { return GetWindow(window, GW_OWNER); }

std::vector<HWND> ChildControlsOf(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
        controls.push_back(control);
    }
    return controls;
}

HWND ControlById(HWND dialog, int controlId) {
    HWND control = GetDlgItem(dialog, controlId);
    if (control == nullptr) {
        const DWORD error = GetLastError();
        ThrowWin32Error("GetDlgItem " + std::to_string(controlId), error);
    }
    return control;
}

}  // namespace e2e
