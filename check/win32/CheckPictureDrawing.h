#pragma once
// The check's picture drawn with plain GDI into a box of a device context: the result dialog's picture
// control, or a bitmap.

#include "CheckPicture.h"

#include <windows.h>

// Fills the box with the dialog background, then draws the monitor, the circles, the lines from targets
// to touches, the targets, the touches (green within the limit, red beyond it) and the targets' numbers
// in `labelFont` (the context's font when null). The context is left as it was found.
void DrawCheckPicture(HDC dc, const RECT& box, const CheckPicture& picture, HFONT labelFont);
