#include "DeviceLink.h"

#include "SharedHidInterface.h"
#include "SystemErrors.h"

#include <utility>

namespace {

// Stands in for "no device": like a handle that is not valid, sends go nowhere and reads fail.
class DeadDevice final : public HidInterface {
public:
    std::optional<uint16_t> VendorId() override { return std::nullopt; }
    std::optional<HidUsage> TopLevelUsage() override { return std::nullopt; }
    void SetFeature(const uint8_t*, size_t) override {}
    bool GetFeature(uint8_t*, size_t) override { return false; }
    uint32_t LastCallError() const override { return kErrorInvalidHandle; }  // as every call on an invalid handle
};

// Stateless, so one instance serves every thread. Never destroyed: a worker thread may still use it when
// the process ends.
HidInterface& TheDeadDevice() {
    static DeadDevice* const dead = new DeadDevice();
    return *dead;
}

}  // namespace

DeviceSession::DeviceSession(std::shared_ptr<HidInterface> device, GateHold gate)
    : m_device(std::move(device)), m_gate(std::move(gate)) {}

HidInterface& DeviceSession::Device() const { return m_device ? *m_device : TheDeadDevice(); }

void DeviceLink::Attach(std::unique_ptr<HidInterface> device) {
    // Wrapped so that the serialised exchange and the unserialised exit command still make their
    // feature calls one at a time.
    std::shared_ptr<HidInterface> replaced;
    if (device) replaced = std::make_shared<SharedHidInterface>(std::move(device));
    {
        std::lock_guard guard(m_deviceMutex);
        m_device.swap(replaced);
    }
    // replaced (the retired device) is let go here, outside the lock: it closes now unless a session
    // still shares it, in which case the last such session closes it.
}

void DeviceLink::Release() { Attach(nullptr); }

bool DeviceLink::HasDevice() const {
    std::lock_guard guard(m_deviceMutex);
    return m_device != nullptr;
}

std::shared_ptr<HidInterface> DeviceLink::CurrentDevice() const {
    std::lock_guard guard(m_deviceMutex);
    return m_device;
}

std::optional<DeviceSession> DeviceLink::Acquire(const std::atomic<bool>& stop) {
    if (!m_gate.Enter(stop, kWaitSlice)) return std::nullopt;
    DeviceSession::GateHold gate(&m_gate);
    // The device is looked up only once the gate is held: an exchange that waited gets the device of
    // the latest Attach.
    return DeviceSession(CurrentDevice(), std::move(gate));
}

DeviceSession DeviceLink::Unserialised() const { return DeviceSession(CurrentDevice(), nullptr); }
