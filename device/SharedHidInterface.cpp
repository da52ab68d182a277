/*
 * Serialises calls from several threads onto one device through a gate shared by the link's
 * interfaces. A scoped turn enters the gate and leaves it on destruction, so every return path
 * frees it. Feature calls also consult the shared seal, which is set while a turn is held.
 */
#include "SharedHidInterface.h"

#include <cerrno>
#include <utility>

namespace {

#ifdef _WIN32
constexpr uint32_t kNoDeviceCode = 6;  // ERROR_INVALID_HANDLE
#else
constexpr uint32_t kNoDeviceCode = ENODEV;
#endif

}  // namespace

SystemError NoDeviceError() { return {kNoDeviceCode, {}}; }

// One call's hold on the link's interfaces.
class SharedHidInterface::Turn {
public:
    explicit Turn(LinkCalls& calls) : m_gate(&calls.Turn()) { m_gate->Enter(); }
    Turn(LinkCalls& calls, std::chrono::steady_clock::time_point deadline) : m_gate(&calls.Turn()) {
        // A null gate records the missed deadline, so the destructor does not leave a gate that
        // was never entered.
        if (!m_gate->EnterBefore(deadline)) m_gate = nullptr;
    }
    ~Turn() {
        if (m_gate) m_gate->Leave();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

    bool Taken() const { return m_gate != nullptr; }

private:
    ExchangeGate* m_gate;  // null: the turn did not come in time
};

SharedHidInterface::SharedHidInterface(std::unique_ptr<HidInterface> device, std::shared_ptr<LinkCalls> calls)
    : m_device(std::move(device)), m_calls(std::move(calls)) {}

std::optional<uint16_t> SharedHidInterface::VendorId() {
    const Turn turn(*m_calls);
    return m_device->VendorId();
}

std::optional<HidUsage> SharedHidInterface::TopLevelUsage() {
    const Turn turn(*m_calls);
    return m_device->TopLevelUsage();
}

SystemError SharedHidInterface::SetFeature(const uint8_t* report, size_t length) {
    // Lets a call on a sealed link fail at once instead of queuing.
    if (m_calls->IsSealed()) return NoDeviceError();
    const Turn turn(*m_calls);
    // Looked at again: the link may have been sealed in the turn this call waited behind.
    if (m_calls->IsSealed()) return NoDeviceError();
    return m_device->SetFeature(report, length);
}

SystemError SharedHidInterface::GetFeature(uint8_t* buffer, size_t length) {
    if (m_calls->IsSealed()) return NoDeviceError();
    const Turn turn(*m_calls);
    if (m_calls->IsSealed()) return NoDeviceError();
    return m_device->GetFeature(buffer, length);
}

bool SharedHidInterface::SetFeatureBefore(std::chrono::steady_clock::time_point deadline, const uint8_t* report,
                                          size_t length, ThenSeal seal) {
    const Turn turn(*m_calls, deadline);
    // The seal is tested only with the turn held, when no other sender can be setting it.
    if (!turn.Taken() || m_calls->IsSealed()) return false;
    m_device->SetFeature(report, length);
    // The turn lasts until the return, so a call waiting behind it finds the seal set on its
    // second look. The send's result is not consulted: sealing follows a failed send too.
    if (seal == ThenSeal::Yes) m_calls->Seal();
    return true;
}
