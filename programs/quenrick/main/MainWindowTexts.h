#pragma once
// The main window's own texts. They replace a language file's texts on the caption and the four buttons.

#include "TextId.h"
#include "resource.h"

struct MainWindowText {
    int controlId;  // 0: the window's caption
    TextId text;
};

inline constexpr MainWindowText kMainWindowTexts[] = {
    {0, TextId::MainWindowCaption},
    {IDC_CALIBRATION, TextId::CalibrationButton},
    {IDC_RESET, TextId::ResetButton},
    {IDC_VERSION_INFO, TextId::VersionInfoButton},
    {IDC_TOGGLE_LANGUAGE, TextId::LanguageSwitch},
};
