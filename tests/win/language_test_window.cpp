/*
 * Creates a window and its controls, gives them one common font and reads window texts back. The
 * constructor registers the class first, then creates the window and the controls in layout order,
 * noting each handle under its key. The font is sent last, once the list of members is complete.
 */
#include "language_test_window.h"

namespace language_window {
namespace {

constexpr wchar_t kWindowClassName[] = L"QuenrickLanguageStandIn";
constexpr wchar_t kTemplateFace[] = L"Tahoma";
constexpr int kTemplateFontHeight = -11;

// Keeps the font it is given and tells it back, as a dialog does, so that the report can say which font
// the window itself received.
LRESULT CALLBACK StandInWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // DefWindowProcW keeps no font, so without these two cases the window would report none. The
    // slot holds the handle without owning the font, and reads 0 until one is set.
    case WM_SETFONT: ::SetWindowLongPtrW(window, GWLP_USERDATA, static_cast<LONG_PTR>(wParam)); return 0;
    case WM_GETFONT: return ::GetWindowLongPtrW(window, GWLP_USERDATA);
    default: return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

void RegisterStandInWindowClass() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = StandInWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClassName;
    ::RegisterClassW(&windowClass);
}

HWND CreateControl(const ControlLayout& layout, HWND parent) {
    const DWORD style = WS_CHILD | (layout.visible ? WS_VISIBLE : 0);
    // Widening through INT_PTR keeps the sign of the id -1, which as an unsigned 32-bit number is
    // 4294967295, the key of kLabel.
    return ::CreateWindowExW(0, std::wstring(layout.windowClass).c_str(), std::wstring(layout.text).c_str(), style, 0,
                             0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

StandInWindow::StandInWindow()
    : m_templateFont(::CreateFontW(kTemplateFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                   kTemplateFace)) {
    RegisterStandInWindowClass();
    // A top-level window without a menu has the id 0, as the main window has.
    m_window.reset(::CreateWindowExW(0, kWindowClassName, std::wstring(kCaption).c_str(), WS_POPUP | WS_CAPTION, 0, 0,
                                     0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    m_members.push_back({std::wstring(kCaptionKey), m_window.get()});
    HWND container = nullptr;
    for (const ControlLayout& layout : kControls) {
        // `container` is null until its own layout has been reached; a control inside it that came
        // earlier would get no parent, and a WS_CHILD window cannot be created without one.
        const HWND control = CreateControl(layout, layout.insideContainer ? container : m_window.get());
        if (layout.id == kContainer.id) container = control;
        m_members.push_back({std::wstring(layout.key), control});
    }
    for (const Member& member : m_members) {
        ::SendMessageW(member.handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_templateFont.get()), FALSE);
    }
}

std::wstring WindowText(HWND window) {
    // The extra unit is for the closing NUL, which GetWindowTextW needs room for but does not
    // count: "Label" takes a buffer of 6 and returns 5, the size the text is then cut to.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace language_window
