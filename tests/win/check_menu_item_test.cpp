// The check's system-menu item as the main window makes it: appended after what the menu holds (About,
// in the main window), with command 0x20, in the window's language and following its switch.

#include "CheckMenuItem.h"
#include "resource.h"

#include <doctest/doctest.h>
#include <string>

namespace {

struct MenuItem {
    UINT id;
    std::wstring text;
};

MenuItem LastItem(HMENU menu) {
    const int last = ::GetMenuItemCount(menu) - 1;
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(last), text, static_cast<int>(std::size(text)), MF_BYPOSITION);
    return MenuItem{::GetMenuItemID(menu, last), text};
}

// A top-level window with a system menu, made and destroyed by the test.
class WindowWithSystemMenu {
public:
    WindowWithSystemMenu()
        : m_hwnd(::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                   nullptr)) {}
    ~WindowWithSystemMenu() { ::DestroyWindow(m_hwnd); }
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

}  // namespace

TEST_CASE("the check item follows the About item, with command 0x20, and its text follows the language") {
    // The About item's command keeps the window system's low four bits clear; so does the next one.
    CHECK(IDM_CHECK_CALIBRATION == IDM_ABOUTBOX + 0x10);

    struct LanguageCase {
        BuiltInLanguage start;
        const wchar_t* first;
        const wchar_t* afterSwitch;
    };
    for (const LanguageCase& c : {LanguageCase{BuiltInLanguage::English(), L"Check calibration...", L"检查校准..."},
                                  LanguageCase{BuiltInLanguage::Chinese(), L"检查校准...", L"Check calibration..."}}) {
        CAPTURE(c.start.Tag());
        const WindowWithSystemMenu window;
        REQUIRE(window.Get() != nullptr);
        HMENU systemMenu = ::GetSystemMenu(window.Get(), FALSE);
        REQUIRE(systemMenu != nullptr);
        ::AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, L"About");
        const int itemsBefore = ::GetMenuItemCount(systemMenu);

        AppendCheckMenuItem(window.Get(), c.start);
        CHECK(::GetMenuItemCount(systemMenu) == itemsBefore + 1);
        MenuItem last = LastItem(systemMenu);
        CHECK(last.id == IDM_CHECK_CALIBRATION);
        CHECK(last.text == c.first);

        ShowCheckMenuItemText(window.Get(), c.start.Switched());
        CHECK(::GetMenuItemCount(systemMenu) == itemsBefore + 1);
        last = LastItem(systemMenu);
        CHECK(last.id == IDM_CHECK_CALIBRATION);
        CHECK(last.text == c.afterSwitch);
        CHECK(::GetMenuItemID(systemMenu, itemsBefore - 1) == IDM_ABOUTBOX);
    }
}
