#pragma once
// Device-context wrappers: CDC does not own its context; CPaintDC owns one paint pass, which validates
// the window when it ends. And the two scopes of a drawing object: its selection into a context, and its
// life; and the scope of a context's settings.

#include <windows.h>

class CDC {
public:
    explicit CDC(HDC hdc = nullptr) : m_dc(hdc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_dc; }
    BOOL DrawIcon(int x, int y, HICON icon) const { return ::DrawIcon(m_dc, x, y, icon); }

protected:
    HDC m_dc;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND hwnd) : m_window(hwnd) { m_dc = ::BeginPaint(hwnd, &m_paint); }
    ~CPaintDC() { ::EndPaint(m_window, &m_paint); }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

// Selects a GDI object into the context for one scope and puts the previous one back.
class ScopedGdiSelection {
public:
    ScopedGdiSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    ~ScopedGdiSelection() { ::SelectObject(m_dc, m_previous); }
    ScopedGdiSelection(const ScopedGdiSelection&) = delete;
    ScopedGdiSelection& operator=(const ScopedGdiSelection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// Saves the context's settings (colours, background mode, text alignment, selections) for one scope and
// puts them back as it ends.
class ScopedDcState {
public:
    explicit ScopedDcState(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc)) {}
    ~ScopedDcState() {
        if (m_saved) ::RestoreDC(m_dc, m_saved);
    }
    ScopedDcState(const ScopedDcState&) = delete;
    ScopedDcState& operator=(const ScopedDcState&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// A font or pen made for one drawing, deleted when it goes; declare it before the selection that holds it,
// so that the selection has ended first.
class OwnedGdiObject {
public:
    explicit OwnedGdiObject(HGDIOBJ object) : m_object(object) {}
    ~OwnedGdiObject() {
        if (m_object) ::DeleteObject(m_object);
    }
    OwnedGdiObject(const OwnedGdiObject&) = delete;
    OwnedGdiObject& operator=(const OwnedGdiObject&) = delete;

    HGDIOBJ Get() const { return m_object; }

private:
    HGDIOBJ m_object;
};
