#pragma once
// The font a language file names, at the size it gives, for the display the program runs on.

#include <windows.h>

// The font of the [Language] section's FontName and FontSize (points; 0 or none: the face's default
// size); null when the file names no font. The caller owns it.
HFONT CreateLanguageFont(const wchar_t* languageFile);
