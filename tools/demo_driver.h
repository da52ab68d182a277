#pragma once
// Driving the demo program the way its walkthrough and its benchmarks need: the demo's frame set to
// acknowledge by itself, targets found on the screen by their pixels.

#include "program_session.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace demo {

// Starts the demo with its frame acknowledging each point by itself in the given mode ("auto" after a
// short hold, "instant" at once, "never") and waits until the frame is found.
e2e::ProgramSession StartDemo(const std::filesystem::path& program, const wchar_t* acknowledgement,
                              const std::filesystem::path& recordFile = {},
                              std::vector<e2e::EnvironmentVariable> settings = {});

// Whether target 1 to 4 is on the screen at the moment, judged by the black centre of its cross.
bool IsTargetShown(int target);

// Waits until target `target` is on the screen; false after the timeout.
bool WaitForTarget(int target);

}  // namespace demo
