#pragma once
// What the frame of the test on Wine's HID stack answers, known to the test that makes the frame and to
// the program that reads it from Quenrick.exe's window.

#include <cstdint>

// Not the simulated frame's own value, so that a value shown by chance is not taken for the frame's.
inline constexpr uint8_t kWineHidProbeValue = 200;
