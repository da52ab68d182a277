#pragma once
// The main window's system-menu item that opens the check.

#include "BuiltInLanguage.h"

#include <windows.h>

// Appends the item to the window's system menu, in the given language.
void AppendCheckMenuItem(HWND window, BuiltInLanguage language);
// Puts the item's text in the given language, as the window's other built-in texts change.
void ShowCheckMenuItemText(HWND window, BuiltInLanguage language);
