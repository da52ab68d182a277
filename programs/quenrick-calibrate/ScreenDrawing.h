#pragma once
// What every screen of the program draws with: the Windows tool's colours and its target.

#include "Canvas.h"
#include "TargetGeometry.h"

// A plain background, as Windows' standard dialog face, and black ink.
inline constexpr Colour kBackground{0xF0, 0xF0, 0xF0};
inline constexpr Colour kInk{0x00, 0x00, 0x00};

// A cross whose arms reach the outer circle, and the inner and outer circles around its centre, at
// `scale` times the calibration's size (1: the calibration's own target).
void DrawTarget(Canvas& canvas, TargetCentre centre, float scale = 1.0f);

// The small diagonal cross that marks where a touch landed, `reach` pixels each way.
void DrawTouchMark(Canvas& canvas, TargetCentre at, float reach, Colour colour);
