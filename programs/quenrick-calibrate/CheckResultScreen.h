#pragma once
// The check's result on the screen: the caption, the picture (CheckPicture) with its legend beside the
// figures a person can read out, and an OK button. It stays until the user closes it: the button
// touched, Escape, Enter or Space, the window closed or a stop signal.

#include "BuiltInLanguage.h"
#include "FullScreenWindow.h"
#include "StopSignals.h"
#include "TouchCheck.h"

void ShowCheckResult(FullScreenWindow& window, const CheckFigures& figures, const CheckScreen& screen,
                     BuiltInLanguage language, const StopSignals& signals);
