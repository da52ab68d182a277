/*
 * Reads a running process's counters through its handle and converts them to the benchmarks'
 * units. Processor time is a running total, so use over a span is the difference of two readings.
 */
#include "measurements.h"

#include <windows.h>
#include <psapi.h>

namespace bench {

namespace {
constexpr double kFileTimeUnitsPerMs = 10000.0;  // FILETIME counts 100 ns
constexpr double kBytesPerMb = 1024.0 * 1024.0;

double FileTimeMs(const FILETIME& time) {
    // Joins the two 32-bit halves into one count: 156250 units become 15.625 ms.
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / kFileTimeUnitsPerMs;
}
}  // namespace

double ProcessorMs(const e2e::Process& process) {
    FILETIME created, exited, kernel, user;
    // A failed query also reads as 0.
    if (!GetProcessTimes(process.Handle(), &created, &exited, &kernel, &user)) return 0.0;
    return FileTimeMs(kernel) + FileTimeMs(user);
}

double ResidentMb(const e2e::Process& process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!::GetProcessMemoryInfo(process.Handle(), &counters, sizeof(counters))) return 0.0;
    return static_cast<double>(counters.WorkingSetSize) / kBytesPerMb;
}

}  // namespace bench
