#pragma once
// The advice `list` gives when a frame's node cannot be opened.

#include "SystemError.h"

#include <string>

// The installed name of the udev rule that gives the logged-in user the frame's node.
inline constexpr const char* kUdevRuleName = "70-quenrick.rules";

// Empty for an error that the rule would not mend.
std::string OpenErrorHint(const SystemError& error);
