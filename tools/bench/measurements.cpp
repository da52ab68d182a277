#include "measurements.h"

namespace bench {

namespace {
constexpr double kFileTimeUnitsPerMs = 10000.0;  // FILETIME counts 100 ns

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

}  // namespace bench
