#pragma once
// What the program's windows and worker threads share for the life of the process: the link every exchange
// is made on, and the flag that stops the probe, reset and information exchanges (set by Escape and the main
// window's end; it starts false and is only ever set, before the exit command seals the link, so that no
// worker starts anything new once the exit reports are out). A calibration's exchange stops on the closing
// of its own window's relay: a process-wide flag that the next calibration cleared could revive an exchange
// that has not yet seen it.

#include "DeviceLink.h"

#include <atomic>

// Made before main and never destroyed (see ProcessState.cpp).
extern DeviceLink& g_deviceLink;

extern std::atomic<bool> g_shutdown;
