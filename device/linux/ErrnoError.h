#pragma once
// An errno value as the portable code carries it: with the C library's words for it.

#include "SystemError.h"

// 0 gives the outcome of a call that succeeded.
SystemError ErrnoError(int error);
