#include "ProcessState.h"

// Never destroyed: worker threads are detached and still in an exchange when ExitProcess ends them, and
// static destruction must not pull the link from under them.
DeviceLink& g_deviceLink = *new DeviceLink();

std::atomic<bool> g_shutdown{false};
