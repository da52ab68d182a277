/*
 * Both functions work on the window's own copy of the system menu and know the item by its
 * command, so it must be appended before its text can change.
 */
#include "CheckMenuItem.h"

#include "resource.h"

void AppendCheckMenuItem(HWND window, BuiltInLanguage language) {
    if (HMENU systemMenu = ::GetSystemMenu(window, FALSE))
        ::AppendMenuW(systemMenu, MF_STRING, IDM_CHECK_CALIBRATION, language.Text(TextId::CheckMenuItem));
}

void ShowCheckMenuItemText(HWND window, BuiltInLanguage language) {
    if (HMENU systemMenu = ::GetSystemMenu(window, FALSE))
        ::ModifyMenuW(systemMenu, IDM_CHECK_CALIBRATION, MF_BYCOMMAND | MF_STRING, IDM_CHECK_CALIBRATION,
                      language.Text(TextId::CheckMenuItem));
}
