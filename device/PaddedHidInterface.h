// An opened HID interface whose feature calls hand the system a buffer of the length its collection
// declares. Windows refuses a feature-report buffer shorter than the collection's declared feature
// report length (the longest feature report, report id included) and cuts a longer one to it; the
// program's reports are 8 and 24 bytes whatever the frame declares, so each call is padded here.
// Portable: the Win32 interface and the simulated one share it, so the tests run this very logic.
#pragma once

#include "HidInterface.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

class PaddedHidInterface : public HidInterface {
public:
    // What the system says of a read longer than the declared length, and of a call on an abandoned
    // interface.
    PaddedHidInterface(SystemError refusedError, SystemError abandonedError)
        : m_refusedError(std::move(refusedError)), m_abandonedError(std::move(abandonedError)) {}

    // A buffer of max(length, declared length): the report's bytes, then zeros.
    SystemError SetFeature(const uint8_t* report, size_t length) final;
    // Reads into a buffer of max(length, declared length) that starts as the caller's bytes followed by
    // zeros, and hands back the first `length` bytes. A report longer than the declared length cannot
    // come back whole (the system would cut it), so such a read fails without asking the system. A
    // failed read leaves the caller's buffer unchanged.
    SystemError GetFeature(uint8_t* buffer, size_t length) final;

    size_t DeclaredFeatureLength() const override { return m_declaredLength.load(); }
    void Abandon() final;

protected:
    // Called once the capabilities have been read, by the derived class's TopLevelUsage.
    void SetDeclaredFeatureLength(size_t length) { m_declaredLength.store(length); }

    // The system's feature calls, on a buffer that already has the length to hand over.
    virtual SystemError SendFeatureBuffer(uint8_t* buffer, size_t length) = 0;
    virtual SystemError ReadFeatureBuffer(uint8_t* buffer, size_t length) = 0;
    // Ends the system's call in flight on another thread, where the system can.
    virtual void CancelCallInFlight() = 0;

private:
    const SystemError m_refusedError;
    const SystemError m_abandonedError;
    std::atomic<bool> m_abandoned{false};
    // Atomic: discovery sets it on its thread, exchanges read it on theirs.
    std::atomic<size_t> m_declaredLength{0};
};
