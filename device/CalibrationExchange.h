// The four-point calibration exchange. Portable: the caller runs RunCalibrationSequence on a thread of its
// own and shows the next target in onPointAcknowledged.
#pragma once

#include "Clock.h"
#include "HidInterface.h"
#include "Reports.h"

#include <atomic>
#include <functional>

// One point, in two phases: the start report until it reads back unchanged (all 8 bytes, AwaitEcho), then
// 5A in bytes 2..6 of the read 200 ms after each pass, the status report sent after each failed
// acknowledgement test (AwaitAck). The abort flag is tested once after the first pause and at the end of
// every pass only. No limit on the passes. True: acknowledged; false: aborted.
bool ExchangePoint(HidInterface& device, Clock& clock, const std::atomic<bool>& abort, const Report8& start,
                   const Report8& status);

// Points 1..4 in order; before each later point only byte 1 of the start and status reports changes.
// After each acknowledgement onPointAcknowledged(next target number) is called: 2, 3, 4, 5, each once
// and in this order. Ends when a point is aborted or after the fourth. Never sends the exit command.
void RunCalibrationSequence(HidInterface& device, Clock& clock, const std::atomic<bool>& abort,
                            const std::function<void(int nextTarget)>& onPointAcknowledged);
