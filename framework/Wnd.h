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
    // null once the window is gone. Win32 calls on a destroyed handle fail without harm.
    HWND GetSafeHwnd() const { return m_hWnd.load(); }

    HWND GetDlgItem(int controlId) const { return ::GetDlgItem(GetSafeHwnd(), controlId); }
    void EnableDlgItem(int controlId, bool enable) const { ::EnableWindow(GetDlgItem(controlId), enable); }
    void SetDlgItemText(int controlId, const wchar_t* text) const { ::SetDlgItemTextW(GetSafeHwnd(), controlId, text); }
    void SetWindowText(const wchar_t* text) const { ::SetWindowTextW(GetSafeHwnd(), text); }
    // Repaints the whole client area, erasing the background first.
    void Invalidate() const { ::InvalidateRect(GetSafeHwnd(), nullptr, TRUE); }

protected:
    friend void DDX_Control(class CDataExchange*, int, CWnd&);
    void Attach(HWND hwnd) { m_hWnd.store(hwnd); }

    std::atomic<HWND> m_hWnd{nullptr};
};
