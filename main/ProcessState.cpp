#include "ProcessState.h"

#include "Win32FrameLock.h"

// Never destroyed: worker threads are detached and still in an exchange when ExitProcess ends them, and
// static destruction must not pull the link from under them. Its exchanges hold the frame's lock that every
// program of the machine shares, so that quenrick-cli or a second copy of the tool cannot talk to the
// frame in the middle of one.
DeviceLink& g_deviceLink = *new DeviceLink(OpenSystemFrameLock);

std::atomic<bool> g_shutdown{false};
