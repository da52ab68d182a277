/*
 * Reduces repeated runs to one printed line: the median, which a single slow run hardly moves,
 * with the extremes and the run count beside it.
 */
#include "figures.h"

#include <algorithm>
#include <cstdio>

namespace bench {

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count has no middle value: 1, 2, 3, 10 gives (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void PrintFigure(const std::string& name, const std::vector<double>& values, const char* unit) {
    if (values.empty()) {
        std::printf("%-58s no measurement\n", name.c_str());
        return;
    }
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    std::printf("%-58s %9.2f %s  (%.2f .. %.2f, %zu runs)\n", name.c_str(), Median(values), unit, *lowest, *highest,
                values.size());
}

}  // namespace bench
