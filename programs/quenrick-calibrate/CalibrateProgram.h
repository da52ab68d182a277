#pragma once
// quenrick-calibrate without its entry: the command line, the frame, the video system and the screens.
// The entry hands it the arguments and the frame's lock, and links the HID backend (the system's hidraw
// nodes, or the simulated frame in the demo build).

#include "FrameLock.h"

#include <string>
#include <vector>

// `arguments` are those after the program's name; the calibration holds the lock `frameLock` makes for the
// frame from before its first target until after its exit command. Returns the exit code
// (CalibrateExitCodes.h).
int RunCalibrateProgram(const std::vector<std::string>& arguments, const FrameLockMaker& frameLock);
