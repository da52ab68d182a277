#pragma once
// The two drawings of a calibration paint pass, onto any device context: the window's, or a bitmap's.
// They draw through GDI+, which the first of them starts if nothing did before (StartGdiplus), and with
// plain GDI where it cannot be started.

#include "TargetGeometry.h"

#include <windows.h>
#include <cstdint>
#include <string>

// The text in "Times New Roman" at 20 pixels, black, from (W x 0.25, H / 3), wrapped at word boundaries
// within W x 0.67. Nothing is drawn when that family is not installed.
void DrawInstructionText(HDC dc, uint32_t screenWidth, uint32_t screenHeight, const std::wstring& text);

// A one-pixel black cross of 80 pixels with circles of diameter 40 and 80 around the centre.
void DrawTargetAt(HDC dc, TargetCentre centre);
