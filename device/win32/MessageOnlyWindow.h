// A message-only window: hidden from the user, it gives the thread that makes it messages of its own
// (raw input, timers) to answer. Its user data points at its owner.
#pragma once

#include "SystemError.h"

#include <windows.h>
#include <string>

struct MessageOnlyWindow {
    HWND window = nullptr;
    std::string failedCall;  // where no window was made
    SystemError error;
};

// The class is registered on first use in the process; the window belongs to the calling thread, whose
// owner destroys it.
MessageOnlyWindow CreateMessageOnlyWindow(const wchar_t* className, WNDPROC procedure, void* owner);

// The owner a window of CreateMessageOnlyWindow points at; nullptr before it does.
template <typename Owner>
Owner* OwnerOf(HWND window) {
    return reinterpret_cast<Owner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}
