/*
 * Finds a message box by caption and dialog class, reads its text from its child controls and
 * presses its buttons by id.
 */
#include "harness/message_box.h"

#include "harness/harness_error.h"
#include "harness/input.h"
#include "harness/top_level_windows.h"
#include "harness/window_state.h"

namespace e2e {
namespace {

constexpr wchar_t kStaticClass[] = L"Static";

}  // namespace

HWND WaitForMessageBox(DWORD processId, const std::wstring& caption, std::chrono::milliseconds timeout) {
    return WaitForTopLevelWindow(processId, WindowQuery{caption, kDialogClass}, timeout);
}

std::wstring MessageBoxText(HWND messageBox) {
    for (HWND control : ChildControlsOf(messageBox)) {
        // Static controls without text are passed over; the first one with text supplies the
        // result.
        if (WindowClassName(control) == kStaticClass) {
            std::wstring text = WindowText(control);
            if (!text.empty()) {
                return text;
            }
        }
    }
    throw HarnessError("the message box shows no text");
}

// The click is posted, so this returns without waiting for the box to close.
void PressMessageBoxButton(HWND messageBox, int buttonId) { ClickButton(ControlById(messageBox, buttonId)); }

}  // namespace e2e
