// `quenrick-cli touches` on Windows: the frame's touch screen through the touch backend the program is
// linked with (raw input, or the demo's simulated frame), and Ctrl+C made a request to stop instead of
// the end of the program, for that command only.
#pragma once

#include "HidInterface.h"
#include "TouchStream.h"

#include <functional>

TouchSourceOpening OpenWindowsTouchSource(HidInterface& frame);
// From the first call on, Ctrl+C and Ctrl+Break set the flag this returns.
std::function<bool()> StopOnCtrlC();
