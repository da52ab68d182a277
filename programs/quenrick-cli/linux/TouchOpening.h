// `quenrick-cli touches` on Linux: the frame's touch screen on the system's hidraw nodes, and Ctrl+C
// (SIGINT, or SIGTERM) made a request to stop instead of the end of the program, for that command only.
#pragma once

#include "HidInterface.h"
#include "TouchStream.h"

#include <functional>

// The touch screen of the frame discovery found (its node's path), on the system's /sys and /dev.
TouchSourceOpening OpenSystemTouchSource(HidInterface& frame);
// From the first call on, SIGINT and SIGTERM cut a wait short and set the flag this returns.
std::function<bool()> StopOnInterrupt();
