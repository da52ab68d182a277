// The ways a call on the simulated system fails, and what the system says of each. The simulated
// system stands in for the platform's own, so the code and words of a failure are the platform's: the
// demo hands in its platform's (sim/demo), a test may hand in its own.
#pragma once

#include "SystemError.h"

#include <functional>

enum class SimulatedFailure {
    NoSuchReport,   // a feature call on a foreign interface, or on a frame's collection without the report
    NotConnected,   // a call on a handle of a frame that was unplugged
    BufferRefused,  // a buffer shorter than the declared report length, or a read longer than it
    CallFailed,     // the frame failed the call (FrameSettings' failing reads and sends)
    OpenRefused,    // an interface the system holds for itself
    Abandoned,      // a call on an interface the program abandoned, or cut short by it
};

using SimulatedErrors = std::function<SystemError(SimulatedFailure failure)>;

// Without a platform's: the failure's own number (counted from 1) and name, so that every failure
// reads as one and tells which it was.
SystemError OwnSimulatedError(SimulatedFailure failure);
