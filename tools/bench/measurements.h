#pragma once
// What the benchmarks measure of a running program, and how they summarise repeated runs.

#include "harness/process.h"

#include <windows.h>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

// Processor time the process has used so far (user and kernel), in milliseconds.
double ProcessorMs(const e2e::Process& process);
// The process's resident memory now (its working set), in megabytes (MiB); 0 when it cannot be read.
double ResidentMb(const e2e::Process& process);

double Median(std::vector<double> values);

// One line "name: median (min .. max) unit".
void PrintFigure(const std::string& name, const std::vector<double>& values, const char* unit);

}  // namespace bench
