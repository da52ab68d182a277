#include "measurements.h"

#include <windows.h>
#include <algorithm>
#include <cstdio>
#include <psapi.h>

namespace bench {

namespace {
constexpr double kFileTimeUnitsPerMs = 10000.0;  // FILETIME counts 100 ns
constexpr double kBytesPerMb = 1024.0 * 1024.0;

double FileTimeMs(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / kFileTimeUnitsPerMs;
}
}  // namespace

double ProcessorMs(const e2e::Process& process) {
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process.Handle(), &created, &exited, &kernel, &user)) return 0.0;
    return FileTimeMs(kernel) + FileTimeMs(user);
}

double ResidentMb(const e2e::Process& process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(process.Handle(), &counters, sizeof(counters))) return 0.0;
    return static_cast<double>(counters.WorkingSetSize) / kBytesPerMb;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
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
