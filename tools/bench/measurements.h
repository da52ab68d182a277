#pragma once
// What the benchmarks measure of a running Windows program; figures.h summarises repeated runs.

#include "figures.h"
#include "harness/process.h"

#include <windows.h>

namespace bench {

// Processor time the process has used so far (user and kernel), in milliseconds.
double ProcessorMs(const e2e::Process& process);

}  // namespace bench
