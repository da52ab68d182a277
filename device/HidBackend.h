#pragma once
// Where discovery finds HID interfaces: the system's HID class in Quenrick.exe, the simulated frame in
// the demo build. Each program links exactly one implementation.

#include "HidInterface.h"

#include <memory>

std::unique_ptr<HidEnumerator> OpenHidEnumerator();
