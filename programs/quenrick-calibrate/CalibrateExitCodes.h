#pragma once
// What quenrick-calibrate's exit code tells a script. Where the command line's codes mean the same, they
// are the same numbers.

#include "ExitCodes.h"

inline constexpr int kExitDone = kExitSuccess;          // calibrated; the check's verdict is "Good"
inline constexpr int kExitCheckFailed = 1;              // the check's verdict is "Calibrate again"
inline constexpr int kExitFrameMissing = kExitNoFrame;  // no frame found: nothing was shown
inline constexpr int kExitEndedEarly = 3;               // Escape, a closed window, a signal, a lost display
inline constexpr int kExitNoDisplay = 4;                // no video system, or no such display
// Ended, but the frame did not take the exit command: a call to it stalled past the exit limit, or failed.
inline constexpr int kExitExitCommandLost = 5;
inline constexpr int kExitBadCommandLine = kExitUsage;
inline constexpr int kExitFrameBusy = kExitBusy;  // another program kept the frame: nothing was shown or sent
