#pragma once
// The language files beside the executable ("*.lng") and the settings file that remembers the choice.
// Everything is read and written through the Windows profile functions, so their reading rules
// (sections and keys without regard to case, quotes and blanks around values, UTF-16LE with a byte-order
// mark or 8-bit text, values cut to the buffer) are the platform's own.

#include <windows.h>
#include <string>

// The selected language file's full path; empty when none is in use. Set once at start-up.
extern wchar_t g_szLangFile[MAX_PATH];
// The font the language file names; null for none. Set once at start-up and kept until the process ends.
extern HFONT g_hLangFont;

// Chooses the language file for the remembered language (or the user's default language) before any
// window exists. Returns the selected language id, or 0 when no file was selected.
WORD SelectStartupLanguage();
// Remembers `languageId` in the settings file and builds the language font from the selected file.
void ApplyLanguage(WORD languageId);
// Puts the language file's text for `window`'s control id, from the section named by `section` (a
// const wchar_t*), and the language font on the window. Shaped for EnumChildWindows; always TRUE.
BOOL CALLBACK ApplyControlText(HWND window, LPARAM section);
// Applies the template's text section to a dialog and every window inside it; nothing without a file.
void ApplyLanguageTexts(HWND dialog, UINT templateId);
// A text of the selected language file, at most 1023 characters; empty when missing or without a file.
std::wstring LanguageFileText(const wchar_t* section, const wchar_t* key);
