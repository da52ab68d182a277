#pragma once
// What the walkthrough and the benchmarks need beside the demo session (testing/demo_session.h): the
// calibration targets found on the screen by their pixels, fast enough to time their appearance.

namespace demo {

// Whether target 1 to 4 is on the screen at the moment, judged by the black centre of its cross.
bool IsTargetShown(int target);

// Waits until target `target` is on the screen; false after the timeout.
bool WaitForTarget(int target);

}  // namespace demo
