#pragma once
// The window handle holder that every dialog and bound control derives from.

#include <windows.h>
#include <atomic>

class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;

    // Worker threads read the handle while the UI thread may be destroying the window, so it is atomic;
    // null once the window is gone. The helpers below then do nothing: a null window means the whole
    // desktop to some Win32 calls (InvalidateRect would repaint every window of every program). A
    // handle destroyed between the test and the call is refused by Win32 without harm.
    HWND GetSafeHwnd() const { return m_hWnd.load(); }

    HWND GetDlgItem(int controlId) const {
        HWND hwnd = GetSafeHwnd();
        return hwnd ? ::GetDlgItem(hwnd, controlId) : nullptr;
    }
    void EnableDlgItem(int controlId, bool enable) const {
        if (HWND control = GetDlgItem(controlId)) ::EnableWindow(control, enable);
    }
    void SetDlgItemText(int controlId, const wchar_t* text) const {
        if (HWND hwnd = GetSafeHwnd()) ::SetDlgItemTextW(hwnd, controlId, text);
    }
    void SetWindowText(const wchar_t* text) const {
        if (HWND hwnd = GetSafeHwnd()) ::SetWindowTextW(hwnd, text);
    }
    // Repaints the whole client area, erasing the background first.
    void Invalidate() const {
        if (HWND hwnd = GetSafeHwnd()) ::InvalidateRect(hwnd, nullptr, TRUE);
    }

protected:
    friend void DDX_Control(class CDataExchange*, int, CWnd&);
    void Attach(HWND hwnd) { m_hWnd.store(hwnd); }

    std::atomic<HWND> m_hWnd{nullptr};
};
