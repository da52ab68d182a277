#pragma once
// The test's stand-in for the main window, built in memory and never shown: the caption and controls of
// the kinds the main window has (a button, a static text with the id -1, a hidden control), and a control
// inside another one, so that a language file's texts and font can be seen to reach each of them. Every
// window in it starts with the font its template would give it. The windows are named by the keys that a
// language file gives them.

#include "resource.h"

#include <windows.h>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace language_window {

inline constexpr std::wstring_view kCaption = L"Template caption";
inline constexpr std::wstring_view kCaptionKey = L"0";

struct ControlLayout {
    std::wstring_view key;  // the control id as a language file's section writes it
    int id;
    std::wstring_view windowClass;
    std::wstring_view text;
    bool visible;
    bool insideContainer;  // a child of kContainer rather than of the window
};

inline constexpr ControlLayout kButton{L"1000", IDC_CALIBRATION, L"BUTTON", L"Calibration", true, false};
inline constexpr ControlLayout kLabel{L"4294967295", IDC_STATIC, L"STATIC", L"Label", true, false};
inline constexpr ControlLayout kHidden{L"1025", IDC_PROBE_VALUE, L"STATIC", L"Hidden", false, false};
inline constexpr ControlLayout kContainer{L"1030", 1030, L"STATIC", L"Container", true, false};
inline constexpr ControlLayout kInside{L"1031", 1031, L"STATIC", L"Inside", true, true};

// In creation order: the container before what it contains.
inline constexpr ControlLayout kControls[] = {kButton, kLabel, kHidden, kContainer, kInside};

class StandInWindow {
public:
    struct Member {
        std::wstring key;  // as a language file's section names it
        HWND handle;
    };

    StandInWindow();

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

}  // namespace language_window
