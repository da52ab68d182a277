#pragma once
// quenrick-calibrate without its entry: the command line, the frame, the video system and the screens.
// The entry hands it the arguments and the linked HID backend (the system's hidraw nodes, or the
// simulated frame in the demo build).

#include <string>
#include <vector>

// `arguments` are those after the program's name. Returns the exit code (CalibrateExitCodes.h).
int RunCalibrateProgram(const std::vector<std::string>& arguments);
