/*
 * Turns a failed Win32 call into a HarnessError, whose text reads like "SendInput failed (Win32
 * error 5)".
 */
#include "harness/harness_error.h"

#include <windows.h>
#include <string>

namespace e2e {

void ThrowWin32Error(std::string_view action, unsigned long error) {
    throw HarnessError(std::string(action) + " failed (Win32 error " + std::to_string(error) + ")");
}

void ThrowLastError(std::string_view action) { ThrowWin32Error(action, GetLastError()); }

}  // namespace e2e
