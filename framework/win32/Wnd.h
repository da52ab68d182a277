#pragma once
// The window handle holder that every dialog derives from. A window belongs to the thread that made it:
// only that thread calls these.

#include <windows.h>

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;

    // Null until the window exists and once it is gone. The helpers below then do nothing: a null window
    // means the whole desktop to some Win32 calls (InvalidateRect would repaint every window of every
    // program).
    HWND GetSafeHwnd() const { return m_window; }

    HWND GetDlgItem(int controlId) const { return m_window ? ::GetDlgItem(m_window, controlId) : nullptr; }
    void EnableDlgItem(int controlId, bool enable) const {
        if (HWND control = GetDlgItem(controlId)) ::EnableWindow(control, enable);
    }
    void SetDlgItemText(int controlId, const wchar_t* text) const {
        if (m_window) ::SetDlgItemTextW(m_window, controlId, text);
    }
    void SetWindowText(const wchar_t* text) const {
        if (m_window) ::SetWindowTextW(m_window, text);
    }
    // Repaints the whole client area, erasing the background first.
    void Invalidate() const {
        if (m_window) ::InvalidateRect(m_window, nullptr, TRUE);
    }
    // Whether `message` is for this window or one of the windows inside it.
    bool IsOwnMessage(const MSG& message) const {
        return m_window && (message.hwnd == m_window || ::IsChild(m_window, message.hwnd));
    }

protected:
    void Attach(HWND window) { m_window = window; }

private:
    HWND m_window = nullptr;
};
