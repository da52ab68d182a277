#include "CheckMenuItem.h"

#include "resource.h"

const wchar_t* CheckMenuItemText(bool chinese) { return chinese ? L"检查校准..." : L"Check calibration..."; }

void AppendCheckMenuItem(HWND window, bool chinese) {
    if (HMENU systemMenu = ::GetSystemMenu(window, FALSE))
        ::AppendMenuW(systemMenu, MF_STRING, IDM_CHECK_CALIBRATION, CheckMenuItemText(chinese));
}

void ShowCheckMenuItemText(HWND window, bool chinese) {
    if (HMENU systemMenu = ::GetSystemMenu(window, FALSE))
        ::ModifyMenuW(systemMenu, IDM_CHECK_CALIBRATION, MF_BYCOMMAND | MF_STRING, IDM_CHECK_CALIBRATION,
                      CheckMenuItemText(chinese));
}
