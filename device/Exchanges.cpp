#include "Exchanges.h"

#include "Frames.h"

namespace {

enum class PatternEnd { Accepted, GaveUp, Stopped };

enum class ResendPause { None, Exchange };  // the probe goes on at once after a resend

// The pattern the probe, reset and query share. `buffer` is the exchange's one receive buffer; on
// Accepted it holds the accepted reply.
template <size_t N, class Accept>
PatternEnd RunCommonPattern(HidInterface& device, Clock& clock, const std::atomic<bool>& stop,
                            const std::array<uint8_t, N>& frame, ResendPause resendPause,
                            std::array<uint8_t, N>& buffer, Accept accept)
{
    int failedReads = 0;
    // 1. Send the frame. Pause 200 ms.
    device.SetFeature(frame.data(), frame.size());
    clock.Pause(kExchangePauseMs);
    // 2. Flag test.
    if (stop.load())
        return PatternEnd::Stopped;
    for (;;) {
        // 3. Read the reply; accepted: end.
        device.GetFeature(buffer.data(), buffer.size());
        if (accept(buffer))
            return PatternEnd::Accepted;
        // 4. Send again; pause, except in the probe.
        device.SetFeature(frame.data(), frame.size());
        if (resendPause == ResendPause::Exchange)
            clock.Pause(kExchangePauseMs);
        // 5. Count before the flag.
        if (++failedReads >= kMaxFailedReads)
            return PatternEnd::GaveUp;
        // 6. Flag test.
        if (stop.load())
            return PatternEnd::Stopped;
    }
}

}  // namespace

std::optional<uint8_t> RunConnectProbe(HidInterface& device, Clock& clock, const std::atomic<bool>& stop)
{
    Frame24 buffer = FreshReceiveBuffer<kLongFrameLength>();
    if (RunCommonPattern(device, clock, stop, ProbeFrame, ResendPause::None, buffer, IsProbeReply) !=
        PatternEnd::Accepted)
        return std::nullopt;
    return ProbeValue(buffer);
}

ResetOutcome RunCalibrationReset(HidInterface& device, Clock& clock, const std::atomic<bool>& stop)
{
    Frame8 buffer = FreshReceiveBuffer<kShortFrameLength>();
    switch (RunCommonPattern(device, clock, stop, ResetFrame, ResendPause::Exchange, buffer, IsResetAck)) {
    case PatternEnd::Accepted:
        return ResetOutcome::Acknowledged;
    case PatternEnd::GaveUp:
        return ResetOutcome::Failed;
    case PatternEnd::Stopped:
        break;
    }
    return ResetOutcome::Stopped;
}

std::optional<std::u16string> RunDeviceInfoQuery(HidInterface& device, Clock& clock, const std::atomic<bool>& stop)
{
    Frame24 buffer = FreshReceiveBuffer<kLongFrameLength>();
    if (RunCommonPattern(device, clock, stop, InfoQueryFrame, ResendPause::Exchange, buffer, IsInfoReply) !=
        PatternEnd::Accepted)
        return std::nullopt;
    return InformationString(buffer);
}

void SendExitCommand(HidInterface& device, Clock& clock)
{
    for (int i = 0; i < kExitSendCount; ++i) {
        device.SetFeature(ExitFrame.data(), ExitFrame.size());
        clock.Pause(kExitPauseMs);
    }
}
