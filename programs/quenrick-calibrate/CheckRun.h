#pragma once
// The touch-accuracy check's five targets on a full-screen window, under a line of instructions as on the
// Windows pane: each touch near the current target is taken and marked, a misclick is ignored
// (TouchCheck). Nothing is sent to the frame.

#include "FullScreenWindow.h"
#include "StopSignals.h"
#include "TextFont.h"
#include "TouchCheck.h"

#include <optional>

// The figures once the fifth target was touched; nothing when the check was ended before (Escape, Enter,
// the window closed or a stop signal).
// Without a font the line is left out.
std::optional<CheckFigures> RunCheckTargets(FullScreenWindow& window, const CheckScreen& screen, const TextFont* font,
                                            std::u32string_view instruction, const StopSignals& signals);
