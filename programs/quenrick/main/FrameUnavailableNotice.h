#pragma once
// The frame worker's word that an exchange gave up on the frame, on its way to the main window, and what
// the window then shows. The worker starts before the window and ends after it: the word reaches the
// window from the moment it opens, and goes nowhere once its relay is closed.

#include "BuiltInLanguage.h"
#include "SystemError.h"

#include <windows.h>
#include <memory>
#include <mutex>

class WindowRelay;

class FrameUnavailableNotice {
public:
    // Any thread (the worker's hook): posts `refusal` to the window, carried by the message it asked for.
    void Tell(const SystemError& refusal);
    // The window's thread, as the window opens.
    void Reach(std::shared_ptr<WindowRelay> relay, UINT message);

private:
    std::mutex m_mutex;
    std::shared_ptr<WindowRelay> m_relay;
    UINT m_message = 0;
};

// The message box for an exchange that gave up: the frame in use by another program (`refusal` OK), or
// refused by the system, with the system's words for why.
void ShowFrameUnavailable(HWND owner, BuiltInLanguage language, const SystemError& refusal);
