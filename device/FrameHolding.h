// A program's hold on the frame for a whole command: taken before the first report, let go as the
// command ends, so that no other program's exchange comes between two of the command's.
#pragma once

#include "FrameLock.h"
#include "HidInterface.h"

#include <chrono>
#include <cstdint>
#include <optional>

// How long a command waits for another program's exchange with the frame (the window tool's calibration,
// another script) to end before it gives up.
inline constexpr std::chrono::seconds kFrameBusyWait{5};

// A command's try for the frame's lock: the hold, or why there is none.
struct CommandHold {
    std::optional<FrameHold> hold;  // nullopt: not taken
    // Not taken because the system refused this program the lock itself: its error. OK when another
    // program kept the lock past the wait.
    SystemError refusal = {};
};

// Takes the lock `makeLock` makes for `frame`, waiting kFrameBusyWait at most. Without a maker, or for a
// frame without a path, there is nothing to take and the hold is empty. Let go on the thread that took it.
CommandHold HoldFrameForCommand(const FrameLockMaker& makeLock, const HidInterface& frame);
