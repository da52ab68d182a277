#pragma once
// What a user sees of a window or control of another process.

#include <windows.h>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The text of a window or control, read with WM_GETTEXT (GetWindowText does not cross processes).
// Nothing when the window is gone or its thread does not answer in time.
std::optional<std::wstring> ReadWindowText(HWND window);
// The same, throwing HarnessError instead of returning nothing.
std::wstring WindowText(HWND window);
// The text the system keeps for the window (InternalGetWindowText), read without asking the window's
// thread, so it answers at once while that thread is busy. Windows that keep their text themselves
// (edit controls) may hold another.
std::wstring StoredWindowText(HWND window);

std::wstring WindowClassName(HWND window);
bool IsEnabled(HWND window);
bool IsVisible(HWND window);
RECT ScreenRect(HWND window);
// The window that owns a top-level window (a message box's owner), or null.
HWND OwnerOf(HWND window);

// The direct children of a dialog, hidden ones included, front to back: for a dialog made from a
// template that is the template's order, the tab order.
std::vector<HWND> ChildControlsOf(HWND dialog);
// The dialog's control with that id; throws HarnessError when there is none.
HWND ControlById(HWND dialog, int controlId);

}  // namespace e2e
