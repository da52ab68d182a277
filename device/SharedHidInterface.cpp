#include "SharedHidInterface.h"

#include <utility>

// One call's hold on the interface.
class SharedHidInterface::Turn {
public:
    explicit Turn(ExchangeGate& gate) : m_gate(gate) { m_gate.Enter(); }
    ~Turn() { m_gate.Leave(); }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    ExchangeGate& m_gate;
};

SharedHidInterface::SharedHidInterface(std::unique_ptr<HidInterface> device) : m_device(std::move(device)) {}

std::optional<uint16_t> SharedHidInterface::VendorId() {
    const Turn turn(m_callTurn);
    return m_device->VendorId();
}

std::optional<HidUsage> SharedHidInterface::TopLevelUsage() {
    const Turn turn(m_callTurn);
    return m_device->TopLevelUsage();
}

void SharedHidInterface::SetFeature(const uint8_t* report, size_t length) {
    const Turn turn(m_callTurn);
    m_device->SetFeature(report, length);
}

bool SharedHidInterface::GetFeature(uint8_t* buffer, size_t length) {
    const Turn turn(m_callTurn);
    return m_device->GetFeature(buffer, length);
}

uint32_t SharedHidInterface::LastCallError() const { return m_device->LastCallError(); }
