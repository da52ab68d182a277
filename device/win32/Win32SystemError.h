#pragma once
// A Windows error code as the portable code carries it: with the system's own words for it, in English
// where the system has them.

#include "SystemError.h"

#include <cstdint>

// Code 0 (ERROR_SUCCESS) gives the outcome of a call that succeeded.
SystemError Win32SystemError(uint32_t code);
