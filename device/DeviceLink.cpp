#include "DeviceLink.h"

#include "SharedHidInterface.h"

#include <algorithm>
#include <utility>

namespace {

using namespace std::chrono_literals;

// Stands in for "no device": like a handle that is not valid, sends go nowhere and reads fail.
class DeadDevice final : public HidInterface {
public:
    std::optional<uint16_t> VendorId() override { return std::nullopt; }
    std::optional<HidUsage> TopLevelUsage() override { return std::nullopt; }
    SystemError SetFeature(const uint8_t*, size_t) override { return NoDeviceError(); }
    SystemError GetFeature(uint8_t*, size_t) override { return NoDeviceError(); }
};

// Stateless, so one instance serves every thread. Never destroyed: a worker thread may still use it when
// the process ends.
HidInterface& TheDeadDevice() {
    static DeadDevice* const dead = new DeadDevice();
    return *dead;
}

// Another program's exchange on the frame is waited for as this program's own are: a free frame is taken
// at once, and while it is held the stop flag is looked at every slice.
bool WaitForFrame(FrameLock& frame, const std::atomic<bool>& stop) {
    if (frame.TryLock(0ms)) return true;
    while (!stop.load()) {
        if (frame.TryLock(DeviceLink::kWaitSlice)) return true;
    }
    return false;
}

std::chrono::milliseconds Until(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, 0ms);
}

}  // namespace

DeviceSession::DeviceSession(std::shared_ptr<HidInterface> device, GateHold gate, FrameHold frame)
    : m_device(std::move(device)), m_gate(std::move(gate)), m_frame(std::move(frame)) {}

HidInterface& DeviceSession::Device() const { return m_device ? *m_device : TheDeadDevice(); }

DeviceLink::DeviceLink(FrameLockMaker makeFrameLock)
    : m_makeFrameLock(std::move(makeFrameLock)), m_calls(std::make_shared<LinkCalls>()) {}

DeviceLink::~DeviceLink() = default;

void DeviceLink::Attach(std::unique_ptr<HidInterface> device) {
    // Wrapped so that the serialised exchange and the unserialised exit command still make their
    // feature calls one at a time, and so that the seal reaches them.
    Attached replaced;
    if (device) {
        const std::u16string path = device->Path();
        if (m_makeFrameLock && !path.empty()) replaced.frameLock = m_makeFrameLock(path);
        replaced.device = std::make_shared<SharedHidInterface>(std::move(device), m_calls);
    }
    {
        std::lock_guard guard(m_deviceMutex);
        // Looked at under the lock that SendAndSeal's release takes after sealing: a device is either
        // released by it or refused here, never left attached to a sealed link.
        if (replaced.device && IsSealed()) return;  // the refused device is closed on the way out
        std::swap(m_attached, replaced);
    }
    // replaced (the retired device) is let go here, outside the lock: it closes now unless a session
    // still shares it, in which case the last such session closes it.
}

void DeviceLink::Release() { Attach(nullptr); }

bool DeviceLink::HasDevice() const { return CurrentAttached().device != nullptr; }

std::shared_ptr<HidInterface> DeviceLink::CurrentDevice() const { return CurrentAttached().device; }

DeviceLink::Attached DeviceLink::CurrentAttached() const {
    std::lock_guard guard(m_deviceMutex);
    return m_attached;
}

std::optional<DeviceSession> DeviceLink::Acquire(const std::atomic<bool>& stop) {
    if (!m_gate.Enter(stop, kWaitSlice)) return std::nullopt;
    DeviceSession::GateHold gate(&m_gate);
    // The device is looked up only once the gate is held: an exchange that waited gets the device of
    // the latest Attach.
    const Attached attached = CurrentAttached();
    FrameHold frame;
    if (attached.frameLock && !IsSealed()) {
        if (!WaitForFrame(*attached.frameLock, stop)) return std::nullopt;  // the gate is left on the way out
        frame = FrameHold(attached.frameLock);
    }
    return DeviceSession(attached.device, std::move(gate), std::move(frame));
}

void DeviceLink::SendAndSeal(const uint8_t* report, size_t length, int count, unsigned pauseMs, Clock& clock) {
    const auto deadline = std::chrono::steady_clock::now() + kFinalWait;
    const Attached attached = CurrentAttached();
    FrameHold frame;
    bool sending = true;
    if (attached.frameLock) {
        sending = attached.frameLock->TryLock(Until(deadline));
        if (sending) frame = FrameHold(attached.frameLock);
    }
    for (int sent = 0; sending && sent < count; ++sent) {
        const auto seal = sent + 1 == count ? SharedHidInterface::ThenSeal::Yes : SharedHidInterface::ThenSeal::No;
        if (attached.device) sending = attached.device->SetFeatureBefore(deadline, report, length, seal);
        if (sending) clock.Pause(pauseMs);
    }
    m_calls->Seal();
    Release();
}

bool DeviceLink::IsSealed() const { return m_calls->IsSealed(); }
