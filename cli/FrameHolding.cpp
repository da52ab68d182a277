/*
 * Without a lock maker or a path the command gets an empty hold; nullopt means the lock could not
 * be taken.
 */
#include "FrameHolding.h"

#include <memory>
#include <utility>

std::optional<FrameHold> HoldFrameForCommand(const FrameLockMaker& makeLock, const HidInterface& frame) {
    if (!makeLock || frame.Path().empty()) return FrameHold();
    std::shared_ptr<FrameLock> lock = makeLock(frame.Path());
    if (!lock->TryLock(kFrameBusyWait)) return std::nullopt;
    return FrameHold(std::move(lock));
}
