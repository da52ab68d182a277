#pragma once
// The probe's stand-in for the main window (language_probe_layout.h), built in memory and never shown.
// Every window in it starts with the font its template would give it.

#include <windows.h>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace language_probe {

class ProbeWindow {
public:
    struct Member {
        std::wstring key;  // as a language file's section names it
        HWND handle;
    };

    ProbeWindow();

    HWND Handle() const { return m_window.get(); }
    HFONT TemplateFont() const { return m_templateFont.get(); }
    // The window itself first, then its controls in creation order.
    const std::vector<Member>& Members() const { return m_members; }

private:
    struct FontDeleter {
        void operator()(HFONT font) const { ::DeleteObject(font); }
    };
    struct WindowDeleter {
        void operator()(HWND window) const { ::DestroyWindow(window); }
    };

    // Declared before the window: the windows let go of the font before it is deleted.
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> m_templateFont;
    std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter> m_window;  // its controls go with it
    std::vector<Member> m_members;
};

std::wstring WindowText(HWND window);

}  // namespace language_probe
