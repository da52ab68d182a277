#pragma once
// The main window's own texts in its two languages. They replace a language file's texts on the caption
// and the four buttons.

#include "resource.h"

struct MainWindowText {
    int controlId;  // 0: the window's caption
    const wchar_t* chinese;
    const wchar_t* english;
};

inline constexpr MainWindowText kMainWindowTexts[] = {
    {0, L"校准设置", L"Calibration Setting"},
    {IDC_CALIBRATION, L"校准", L"Calibration"},
    {IDC_RESET, L"校准重置", L"Reset"},
    {IDC_VERSION_INFO, L"版本信息", L"Version Info"},
    // The switch names the language it switches to.
    {IDC_TOGGLE_LANGUAGE, L"English", L"中文"},
};
