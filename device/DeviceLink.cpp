#include "DeviceLink.h"

#include <utility>

DeviceLink g_deviceLink;

namespace {

// Stands in for "no device": like a handle that is not valid, sends go nowhere and reads fail.
class DeadDevice final : public HidInterface {
public:
    std::optional<uint16_t> VendorId() override { return std::nullopt; }
    std::optional<HidUsage> TopLevelUsage() override { return std::nullopt; }
    void SetFeature(const uint8_t*, size_t) override {}
    bool GetFeature(uint8_t*, size_t) override { return false; }
};

DeadDevice g_deadDevice;  // stateless, so one instance serves every thread

}  // namespace

DeviceSession::DeviceSession(std::shared_ptr<HidInterface> device, std::unique_lock<std::timed_mutex> lock)
    : m_device(std::move(device)), m_lock(std::move(lock))
{
}

HidInterface& DeviceSession::Device() const
{
    return m_device ? *m_device : static_cast<HidInterface&>(g_deadDevice);
}

void DeviceLink::Attach(std::unique_ptr<HidInterface> device)
{
    std::shared_ptr<HidInterface> replaced(std::move(device));
    {
        std::lock_guard guard(m_deviceMutex);
        m_device.swap(replaced);
    }
    // replaced (the retired device) is let go here, outside the lock: it closes now unless a session
    // still shares it, in which case the last such session closes it.
}

void DeviceLink::Release()
{
    Attach(nullptr);
}

bool DeviceLink::HasDevice() const
{
    std::lock_guard guard(m_deviceMutex);
    return m_device != nullptr;
}

std::shared_ptr<HidInterface> DeviceLink::CurrentDevice() const
{
    std::lock_guard guard(m_deviceMutex);
    return m_device;
}

std::optional<DeviceSession> DeviceLink::Acquire(const std::atomic<bool>& stop)
{
    std::unique_lock lock(m_exchangeMutex, std::try_to_lock);
    while (!lock.owns_lock()) {
        if (stop.load())
            return std::nullopt;
        (void)lock.try_lock_for(kWaitSlice);
    }
    // The device is looked up only once the lock is held: an exchange that waited gets the device of
    // the latest Attach.
    return DeviceSession(CurrentDevice(), std::move(lock));
}

DeviceSession DeviceLink::Unserialised() const
{
    return DeviceSession(CurrentDevice(), std::unique_lock<std::timed_mutex>());
}
