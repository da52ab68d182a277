/*
 * Defines each stop flag once, initialised before any thread can read it.
 */
#include "StopFlags.h"

std::atomic<bool> g_bQuit{false};
std::atomic<bool> g_bShutdown{false};
