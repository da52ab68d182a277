#pragma once
// The waits around the message a user is shown when the touch frame cannot be found.

#include "MessageBoxLanguage.h"

#include <windows.h>

inline constexpr DWORD kDiscoveryWaitBeforeMessageMs = 1000;
inline constexpr DWORD kDiscoveryWaitAfterMessageMs = 2000;
