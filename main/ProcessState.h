#pragma once
// What the program's windows and worker threads share for the life of the process: the link every exchange
// is made on, and the stop flags. Both flags start false and are only ever set, before the exit command
// seals the link (Escape), so that no worker starts anything new once the exit reports are out.
//   g_bQuit        ends the device-wait loop (set by Escape, the main window's and a calibration window's end)
//   g_bShutdown    ends the probe, reset and information exchanges (set by Escape and the main window's end)
// A calibration's exchange stops on a flag of its own window (TargetRelay): a process-wide one that the next
// calibration window clears could revive an exchange that has not yet seen it.

#include "DeviceLink.h"

#include <atomic>

// Made before main and never destroyed (see ProcessState.cpp).
extern DeviceLink& g_deviceLink;

extern std::atomic<bool> g_bQuit;
extern std::atomic<bool> g_bShutdown;
