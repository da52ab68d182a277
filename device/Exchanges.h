// The exchanges on one device: the connect probe, the calibration reset, the device
// information query and the exit command. Portable: each is given the device (a DeviceSession's
// Device(), or any HidInterface), the clock for its pauses and its stop flag. The results are returned;
// showing them is the caller's part.
#pragma once

#include "Clock.h"
#include "HidInterface.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

enum class ResetOutcome {
    Acknowledged,  // the device acknowledged the reset
    Failed,        // six failed reads, 200 ms after the seventh send
    Stopped,       // the stop flag was seen: nothing is to be reported
};

// The probe, reset and query follow one pattern: send, pause 200 ms; then up to
// six times: [flag test,] read, compare, resend (+ 200 ms, except in the probe); after the sixth failed
// read the count ends the exchange before the flag is tested. Receive buffers start as
// FreshReceiveBuffer() and are reused, not reset, between reads.

// The probe reply's byte 16; nullopt when the device gave no valid reply or stop was seen.
std::optional<uint8_t> RunConnectProbe(HidInterface& device, Clock& clock, const std::atomic<bool>& stop);

ResetOutcome RunCalibrationReset(HidInterface& device, Clock& clock, const std::atomic<bool>& stop);

// The 24-character information string; nullopt when the device gave no valid reply or stop was seen.
std::optional<std::u16string> RunDeviceInfoQuery(HidInterface& device, Clock& clock, const std::atomic<bool>& stop);

// ExitReport three times, each send followed by 10 ms, the third included. No read, no flag, no result.
void SendExitCommand(HidInterface& device, Clock& clock);
