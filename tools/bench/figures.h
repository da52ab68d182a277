#pragma once
// How the benchmarks summarise repeated runs, on any system.

#include <string>
#include <vector>

namespace bench {

double Median(std::vector<double> values);

// One line "name: median (min .. max) unit".
void PrintFigure(const std::string& name, const std::vector<double>& values, const char* unit);

}  // namespace bench
