#pragma once
// Finding the windows a program shows on the desktop.

#include <windows.h>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The class of every dialog box, message boxes included.
inline constexpr wchar_t kDialogClass[] = L"#32770";

// Which window to look for; an empty field matches any window.
struct WindowQuery {
    std::optional<std::wstring> caption;
    std::optional<std::wstring> className;
};

// The visible top-level windows of a process, front to back. Hidden ones (the per-thread input method
// windows, dialogs not yet shown) are left out: a user cannot act on them.
std::vector<HWND> TopLevelWindowsOf(DWORD processId);

// The frontmost match, or null.
HWND FindTopLevelWindow(DWORD processId, const WindowQuery& query);

// The frontmost match once there is one, or null when none appeared within `timeout`.
HWND WaitForTopLevelWindow(DWORD processId, const WindowQuery& query, std::chrono::milliseconds timeout);

}  // namespace e2e
