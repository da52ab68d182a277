#include "CalibrationExchange.h"

bool ExchangePoint(HidInterface& device, Clock& clock, const std::atomic<bool>& abort, const Frame8& start,
                   const Frame8& status)
{
    // 1. One receive buffer for this point (byte 0 the report id, the rest 0: a failed first read
    //    never equals a start frame). The two phase flags.
    Frame8 buffer = FreshReceiveBuffer<kShortFrameLength>();
    bool awaitingEcho = true;
    bool echoSeen = false;

    // 2. Send the start frame. Pause.
    device.SetFeature(start.data(), start.size());
    clock.Pause(kExchangePauseMs);
    // 3. First abort test.
    if (abort.load())
        return false;

    for (;;) {
        // 4. Read. Once the echo has been seen this read is not examined.
        device.GetFeature(buffer.data(), buffer.size());
        // 5. While the echo is awaited: all 8 bytes against the start frame.
        if (awaitingEcho) {
            if (IsPointEcho(buffer, start)) {
                awaitingEcho = false;
                echoSeen = true;
            } else {
                device.SetFeature(start.data(), start.size());
            }
        }
        // 6. Pause.
        clock.Pause(kExchangePauseMs);
        // 7.-9. Acknowledgement phase: read and test; the status frame only after a failed test.
        if (echoSeen) {
            device.GetFeature(buffer.data(), buffer.size());
            if (IsPointAck(buffer))
                return true;
            device.SetFeature(status.data(), status.size());
        }
        // 10. Abort test; otherwise back to step 4.
        if (abort.load())
            return false;
    }
}

void RunCalibrationSequence(HidInterface& device, Clock& clock, const std::atomic<bool>& abort,
                            const std::function<void(int nextTarget)>& onPointAcknowledged)
{
    Frame8 start = PointStartFrame(kFirstPoint);
    Frame8 status = PointStatusFrame(kFirstPoint);
    for (int point = kFirstPoint; point < kFirstPoint + kPointCount; ++point) {
        start[kCommandIndex] = PointStartCode(point);
        status[kCommandIndex] = PointStatusCode(point);
        if (!ExchangePoint(device, clock, abort, start, status))
            return;
        if (onPointAcknowledged)
            onPointAcknowledged(point + 1);
    }
}
