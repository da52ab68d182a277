// The four-point calibration exchange. Portable: the Win32 side runs
// RunCalibrationSequence on the calibration thread and, in onPointAcknowledged, stores the next target
// number in the window's m_nTarget and has the window repainted -- only while that window still exists.
#pragma once

#include <atomic>
#include <functional>

#include "Clock.h"
#include "Frames.h"
#include "HidInterface.h"

// One point: the start frame until it reads back unchanged (all 8 bytes), then
// 5A in bytes 2..6 of the read 200 ms after each pass, the status frame sent after each failed
// acknowledgement test. The abort flag is tested at step 3 (once, after the first pause) and at step 10
// (end of every pass) only. No limit on the passes. True: acknowledged; false: aborted.
bool ExchangePoint(HidInterface& device, Clock& clock, const std::atomic<bool>& abort, const Frame8& start,
                   const Frame8& status);

// Points 1..4 in order; before each later point only byte 1 of the start and status frames changes.
// After each acknowledgement onPointAcknowledged(next target number) is called: 2, 3, 4, 5, each once
// and in this order. Ends when a point is aborted or after the fourth. Never sends the exit frame.
void RunCalibrationSequence(HidInterface& device, Clock& clock, const std::atomic<bool>& abort,
                            const std::function<void(int nextTarget)>& onPointAcknowledged);
