#pragma once
// The calibration drawings with plain GDI, for a system without GDI+: the same text and target in the
// same places, with whole-pixel coordinates.

#include "TargetGeometry.h"

#include <windows.h>
#include <cstdint>
#include <string>

// The instructions' face at their em size, as a GDI font the caller owns; null when it cannot be made.
HFONT CreateInstructionFont();

void DrawInstructionTextWithGdi(HDC dc, uint32_t screenWidth, uint32_t screenHeight, const std::wstring& text);
void DrawTargetWithGdi(HDC dc, TargetCentre centre);
