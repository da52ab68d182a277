#pragma once
// The two drawings of a calibration paint pass, onto any device context: the window's, or a bitmap's.

#include "TargetGeometry.h"

#include <windows.h>
#include <cstdint>
#include <string>

// Whether the system's GDI+ can be loaded. The drawings below go through it; without it they fall back to
// plain GDI.
bool GdiplusAvailable();

// The text in "Times New Roman" at 20 pixels, black, from (W x 0.25, H / 3), wrapped at word boundaries
// within W x 0.67. Nothing is drawn when that family is not installed.
void DrawInstructionText(HDC dc, uint32_t screenWidth, uint32_t screenHeight, const std::wstring& text);

// A one-pixel black cross of 80 pixels with circles of diameter 40 and 80 around the centre.
void DrawTargetAt(HDC dc, TargetCentre centre);
