#pragma once
// The system's words for an errno value, and the advice `list` gives when a frame's node cannot be
// opened.

#include <cstdint>
#include <string>

// The installed name of the udev rule that gives the logged-in user the frame's node.
inline constexpr const char* kUdevRuleName = "70-quenrick.rules";

std::string ErrnoWords(uint32_t error);

// Empty for an error that the rule would not mend.
std::string OpenErrorHint(uint32_t error);
