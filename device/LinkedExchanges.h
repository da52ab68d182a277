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

// The calibration holds the link over all four points and, after the fourth, over the exit command, which
// it sends before onPointAcknowledged(5): no other exchange, of this program or another, can come between
// the last point and the exit reports. onPointAcknowledged runs with the link held.
void RunCalibrationSequence(DeviceLink& link, Clock& clock, const std::atomic<bool>& abort,
                            const std::function<void(int nextTarget)>& onPointAcknowledged);

// The exit command that ends the program (Escape): the three exit reports as the last thing any interface
// of the link sends, after which the link is sealed (DeviceLink::SendAndSeal). Set the stop flags first.
// With no device attached the reports go nowhere, taking the same 30 ms.
void SendExitCommandAndSeal(DeviceLink& link, Clock& clock);
