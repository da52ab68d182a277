/*
 * Makes the frame's lock and tries it once, with a bounded wait.
 */
#include "FrameHolding.h"

#include <memory>
#include <utility>

CommandHold HoldFrameForCommand(const FrameLockMaker& makeLock, const HidInterface& frame) {
    // This empty hold still counts as success, unlike nullopt.
    if (!makeLock || frame.Path().empty()) return {FrameHold()};
    std::shared_ptr<FrameLock> lock = makeLock(frame.Path());
    if (!lock->TryLock(kFrameBusyWait)) return {std::nullopt, lock->RefusalError()};
    return {FrameHold(std::move(lock))};
}
