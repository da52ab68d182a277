#pragma once
// Where the check's pane puts what it draws beside its targets, for every renderer of the pane.

#include "InstructionLayout.h"

// The instruction line (TextId::CheckPaneInstruction), in the calibration's instruction face and size, centred across
// the pane this far below its top edge: between the two top targets, which stand at a tenth of the width
// from either side.
inline constexpr int kPaneInstructionTop = kInstructionEmPixels / 2;

// Half the span of the diagonal cross that marks where a touch landed.
inline constexpr int kTouchMarkReach = 6;
