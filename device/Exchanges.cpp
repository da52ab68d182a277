#include "Exchanges.h"

#include "Reports.h"

namespace {

enum class PatternEnd { Accepted, GaveUp, Stopped };

enum class ResendPause { None, Exchange };  // the probe goes on at once after a resend

// The pattern the probe, reset and query share. `buffer` is the exchange's one receive buffer; on
// Accepted it holds the accepted reply.
template <size_t N, class Accept>
PatternEnd RunCommonPattern(HidInterface& device, Clock& clock, const std::atomic<bool>& stop,
                            const std::array<uint8_t, N>& report, ResendPause resendPause,
                            std::array<uint8_t, N>& buffer, Accept accept) {
    int failedReads = 0;
    // The first send, then its pause.
    device.SetFeature(report.data(), report.size());
    clock.Pause(kExchangePauseMs);
    if (stop.load()) return PatternEnd::Stopped;
    for (;;) {
        device.GetFeature(buffer.data(), buffer.size());
        if (accept(buffer)) return PatternEnd::Accepted;
        // Not accepted: send again, and pause except in the probe.
        device.SetFeature(report.data(), report.size());
        if (resendPause == ResendPause::Exchange) clock.Pause(kExchangePauseMs);
        // The count is looked at before the flag.
        if (++failedReads >= kMaxFailedReads) return PatternEnd::GaveUp;
        if (stop.load()) return PatternEnd::Stopped;
    }
}

}  // namespace

std::optional<uint8_t> RunConnectProbe(HidInterface& device, Clock& clock, const std::atomic<bool>& stop) {
    Report24 buffer = FreshReceiveBuffer<kLongReportLength>();
    if (RunCommonPattern(device, clock, stop, ProbeReport, ResendPause::None, buffer, IsProbeReply) !=
        PatternEnd::Accepted)
        return std::nullopt;
    return ProbeValue(buffer);
}

ResetOutcome RunCalibrationReset(HidInterface& device, Clock& clock, const std::atomic<bool>& stop) {
    Report8 buffer = FreshReceiveBuffer<kShortReportLength>();
    switch (RunCommonPattern(device, clock, stop, ResetReport, ResendPause::Exchange, buffer, IsResetAck)) {
    case PatternEnd::Accepted: return ResetOutcome::Acknowledged;
    case PatternEnd::GaveUp: return ResetOutcome::Failed;
    case PatternEnd::Stopped: break;
    }
    return ResetOutcome::Stopped;
}

std::optional<std::u16string> RunDeviceInfoQuery(HidInterface& device, Clock& clock, const std::atomic<bool>& stop) {
    Report24 buffer = FreshReceiveBuffer<kLongReportLength>();
    if (RunCommonPattern(device, clock, stop, InfoQueryReport, ResendPause::Exchange, buffer, IsInfoReply) !=
        PatternEnd::Accepted)
        return std::nullopt;
    return InformationString(buffer);
}

void SendExitCommand(HidInterface& device, Clock& clock) {
    for (int i = 0; i < kExitSendCount; ++i) {
        device.SetFeature(ExitReport.data(), ExitReport.size());
        clock.Pause(kExitPauseMs);
    }
}
