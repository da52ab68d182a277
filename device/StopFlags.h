// The process-wide stop flags. Both start false and are only ever set.
//   g_bQuit        ends the device-wait loop (set by Escape, the main window's and a calibration window's end)
//   g_bShutdown    ends the probe, reset and information exchanges (set by Escape and the main window's end)
// A calibration's exchange stops on a flag of its own window (CalibrationLink): a process-wide one that
// the next calibration window clears could revive an exchange that has not yet seen it.
#pragma once

#include <atomic>

extern std::atomic<bool> g_bQuit;
extern std::atomic<bool> g_bShutdown;
