#include "CalibrationPlacement.h"

namespace {

// The extent between two edges, in 64 bits so that no pair of 32-bit edges overflows it.
uint32_t Extent(int32_t from, int32_t to) {
    const int64_t extent = static_cast<int64_t>(to) - from;
    return extent > 0 ? static_cast<uint32_t>(extent) : 0;
}

}  // namespace

CalibrationPlacement PlacementOnMonitor(const MonitorRect& monitor) {
    return CalibrationPlacement{monitor.left, monitor.top, Extent(monitor.left, monitor.right),
                                Extent(monitor.top, monitor.bottom)};
}
