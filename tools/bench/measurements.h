#pragma once
// What the benchmarks measure of a running Windows program; figures.h summarises repeated runs.

#include "figures.h"
#include "harness/process.h"

#include <windows.h>

namespace bench {

// Processor time the process has used so far (user and kernel), in milliseconds.
double ProcessorMs(const e2e::Process& process);
// The process's resident memory now (its working set), in megabytes (MiB); 0 when it cannot be read.
double ResidentMb(const e2e::Process& process);
// The process's resident memory now (its working set), in megabytes (MiB); 0 when it cannot be read.
double ResidentMb(const e2e::Process& process);

}  // namespace bench
