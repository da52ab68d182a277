// The simulated frame made to fail the running test for every feature call that comes while nobody holds
// its lock: at the moment of the call, on the caller's thread, naming the report. A program that lets go
// of the frame too early then fails every test that has it talk to the frame, not only one that looks.
#pragma once

#include "FakeFrameLocks.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFrame.h"

#include <doctest/doctest.h>
#include <string>

inline void RequireLockForEveryCall(SimulatedFrame& frame, const FakeFrameLocks& locks) {
    frame.RequireLock(locks.Holding(SimulatedEnumerator::FrameInterfacePath(frame)),
                      [](const std::string& complaint) { FAIL_CHECK(complaint); });
}
