#pragma once
// The calibration drawings through GDI+, given the bound functions to draw with.

#include "GdiplusFunctions.h"
#include "TargetGeometry.h"

#include <windows.h>
#include <cstdint>
#include <string>

void DrawInstructionTextWith(const GdiplusFunctions& gdiplus, HDC dc, uint32_t screenWidth, uint32_t screenHeight,
                             const std::wstring& text);
void DrawTargetWith(const GdiplusFunctions& gdiplus, HDC dc, TargetCentre centre);
