/*
 * Wraps the exchanges that work on a bare device so that they run on a shared link. Each wrapper
 * acquires a session, passes its device to the overload of the same name, and lets the session's
 * destructor end the hold on return. The final exit command takes no session here and goes through
 * the link itself.
 */
#include "LinkedExchanges.h"

#include "CalibrationExchange.h"
#include "Reports.h"

std::optional<uint8_t> RunConnectProbe(DeviceLink& link, Clock& clock, const std::atomic<bool>& stop) {
    std::optional<DeviceSession> session = link.Acquire(stop);
    if (!session) return std::nullopt;
    return RunConnectProbe(session->Device(), clock, stop);
}

ResetOutcome RunCalibrationReset(DeviceLink& link, Clock& clock, const std::atomic<bool>& stop) {
    std::optional<DeviceSession> session = link.Acquire(stop);
    if (!session) return ResetOutcome::Stopped;
    return RunCalibrationReset(session->Device(), clock, stop);
}

std::optional<std::u16string> RunDeviceInfoQuery(DeviceLink& link, Clock& clock, const std::atomic<bool>& stop) {
    std::optional<DeviceSession> session = link.Acquire(stop);
    if (!session) return std::nullopt;
    return RunDeviceInfoQuery(session->Device(), clock, stop);
}

void RunCalibrationSequence(DeviceLink& link, Clock& clock, const std::atomic<bool>& abort,
                            const std::function<void(int nextTarget)>& onPointAcknowledged) {
    // First point 1 plus 4 points gives 5, the target reported once point 4 is acknowledged.
    constexpr int kAfterLastPoint = kFirstPoint + kPointCount;
    std::optional<DeviceSession> session = link.Acquire(abort);
    if (!session) return;
    RunCalibrationSequence(session->Device(), clock, abort, [&](int nextTarget) {
        if (nextTarget == kAfterLastPoint) SendExitCommand(session->Device(), clock);
        // An empty callback is allowed; calling it unchecked would throw std::bad_function_call.
        if (onPointAcknowledged) onPointAcknowledged(nextTarget);
    });
}

void SendExitCommandAndSeal(DeviceLink& link, Clock& clock) {
    link.SendAndSeal(ExitReport.data(), ExitReport.size(), kExitSendCount, kExitPauseMs, clock);
}
