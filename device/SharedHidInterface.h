// An opened interface that several threads use at once (an exchange's worker, the exit command on the
// user-interface thread): one feature call at a time, taken in the order the callers came, so that a
// caller waits for at most the calls already queued before it, never for a whole exchange. The
// system's handle is opened for overlapped I/O, and two threads' calls on such a handle must not be in
// flight together (see Win32HidEnumerator.cpp).
#pragma once

#include "ExchangeGate.h"
#include "HidInterface.h"

#include <memory>

class SharedHidInterface final : public HidInterface {
public:
    explicit SharedHidInterface(std::unique_ptr<HidInterface> device);

    std::optional<uint16_t> VendorId() override;
    std::optional<HidUsage> TopLevelUsage() override;
    void SetFeature(const uint8_t* report, size_t length) override;
    bool GetFeature(uint8_t* buffer, size_t length) override;
    uint32_t LastCallError() const override;
    size_t DeclaredFeatureLength() const override { return m_device->DeclaredFeatureLength(); }

private:
    class Turn;

    std::unique_ptr<HidInterface> m_device;
    ExchangeGate m_callTurn;  // held for one call only
};
