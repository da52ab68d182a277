// The process-wide stop flags of Part 2.1. All start false.
//   g_bQuit        ends the device-wait loop (set by ESC, the main window's and a calibration window's destruction)
//   g_bCalibAbort  ends the calibration point exchange (cleared/set by the calibration window's construction/destruction)
//   g_bShutdown    ends the probe, reset and information exchanges (set by ESC and the main window's destruction)
#pragma once

#include <atomic>

extern std::atomic<bool> g_bQuit;
extern std::atomic<bool> g_bCalibAbort;
extern std::atomic<bool> g_bShutdown;
