// The exchanges run on a DeviceLink: each takes the link for its whole duration (serialised), waiting
// while another exchange holds it; a wait ends when the exchange's stop flag is set, with the same
// result as a stop seen inside the exchange. The result is returned after the link has been let go, so
// the caller may report it (a modal result dialog, for instance) without holding the device.
#pragma once

#include "Clock.h"
#include "DeviceLink.h"
#include "Exchanges.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

std::optional<uint8_t> RunConnectProbe(DeviceLink& link, Clock& clock, const std::atomic<bool>& stop);
ResetOutcome RunCalibrationReset(DeviceLink& link, Clock& clock, const std::atomic<bool>& stop);
std::optional<std::u16string> RunDeviceInfoQuery(DeviceLink& link, Clock& clock, const std::atomic<bool>& stop);

// The calibration holds the link over all four points; onPointAcknowledged runs with the link held.
void RunCalibrationSequence(DeviceLink& link, Clock& clock, const std::atomic<bool>& abort,
                            const std::function<void(int nextTarget)>& onPointAcknowledged);

// Not serialised: see DeviceLink::Unserialised. Sends the three reports even with no device attached
// (they go nowhere), taking the same 30 ms.
void SendExitCommand(DeviceLink& link, Clock& clock);
