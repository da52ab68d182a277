#pragma once
// Message boxes of another process: found by caption, read, and answered.

#include <windows.h>
#include <chrono>
#include <string>

namespace e2e {

// The process's message box with that caption once it is shown, or null after `timeout`.
HWND WaitForMessageBox(DWORD processId, const std::wstring& caption, std::chrono::milliseconds timeout);

// The message: the text of the box's one "Static" control that has any (the icon's has none).
// Throws HarnessError when there is none.
std::wstring MessageBoxText(HWND messageBox);

// Clicks a button of the box by its command id (IDOK for OK).
void PressMessageBoxButton(HWND messageBox, int buttonId);

}  // namespace e2e
