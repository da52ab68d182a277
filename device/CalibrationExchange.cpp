#include "CalibrationExchange.h"

namespace {

// One pass of the echo phase: reads, and sends the start report again unless the read gave it back
// unchanged. True once the echo is seen.
bool AwaitEcho(HidInterface& device, Report8& buffer, const Report8& start) {
    device.GetFeature(buffer.data(), buffer.size());
    if (IsPointEcho(buffer, start)) return true;
    device.SetFeature(start.data(), start.size());
    return false;
}

// One pass of the acknowledgement phase: reads and tests; the status report is sent only after a failed
// test. True once the point is acknowledged.
bool AwaitAck(HidInterface& device, Report8& buffer, const Report8& status) {
    device.GetFeature(buffer.data(), buffer.size());
    if (IsPointAck(buffer)) return true;
    device.SetFeature(status.data(), status.size());
    return false;
}

}  // namespace

bool ExchangePoint(HidInterface& device, Clock& clock, const std::atomic<bool>& abort, const Report8& start,
                   const Report8& status) {
    // One receive buffer for the whole point: a failed first read never equals a start report.
    Report8 buffer = FreshReceiveBuffer<kShortReportLength>();
    bool echoSeen = false;

    device.SetFeature(start.data(), start.size());
    clock.Pause(kExchangePauseMs);
    if (abort.load()) return false;

    for (;;) {
        if (!echoSeen)
            echoSeen = AwaitEcho(device, buffer, start);
        else
            device.GetFeature(buffer.data(), buffer.size());  // every pass reads first; after the echo, unexamined
        clock.Pause(kExchangePauseMs);
        if (echoSeen && AwaitAck(device, buffer, status)) return true;
        if (abort.load()) return false;
    }
}

void RunCalibrationSequence(HidInterface& device, Clock& clock, const std::atomic<bool>& abort,
                            const std::function<void(int nextTarget)>& onPointAcknowledged) {
    Report8 start = PointStartReport(kFirstPoint);
    Report8 status = PointStatusReport(kFirstPoint);
    for (int point = kFirstPoint; point < kFirstPoint + kPointCount; ++point) {
        start[kCommandIndex] = PointStartCode(point);
        status[kCommandIndex] = PointStatusCode(point);
        if (!ExchangePoint(device, clock, abort, start, status)) return;
        if (onPointAcknowledged) onPointAcknowledged(point + 1);
    }
}
