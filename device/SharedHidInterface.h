// An opened interface that several threads use at once (an exchange's worker, the exit command on the
// user-interface thread): one feature call at a time, taken in the order the callers came, so that a
// caller waits for at most the calls already queued before it, never for a whole exchange. The
// system's handle is opened for overlapped I/O, and two threads' calls on such a handle must not be in
// flight together (see Win32HidEnumerator.cpp).
//
// The interfaces of one link (the current one, and retired ones still in use) share the turn and the
// seal (LinkCalls): the exit command that ends the program seals the link in the turn of its last
// report, and from then on no call of any of them reaches the system.
#pragma once

#include "ExchangeGate.h"
#include "HidInterface.h"

#include <atomic>
#include <chrono>
#include <memory>

// What a call that reaches no device gives (none attached, or the link sealed), in the platform's own
// code, as the backends' calls give theirs: a handle that is not valid on Windows, a device that is gone
// on Linux (what hidraw says once it went). No words: no system call was made to give them.
SystemError NoDeviceError();

class LinkCalls {
public:
    bool IsSealed() const { return m_sealed.load(); }
    void Seal() { m_sealed.store(true); }
    ExchangeGate& Turn() { return m_turn; }

private:
    ExchangeGate m_turn;  // held for one feature call only
    std::atomic<bool> m_sealed{false};
};

class SharedHidInterface final : public HidInterface {
public:
    SharedHidInterface(std::unique_ptr<HidInterface> device, std::shared_ptr<LinkCalls> calls);

    std::optional<uint16_t> VendorId() override;
    std::optional<HidUsage> TopLevelUsage() override;
    // Once the link is sealed, a send goes nowhere and a read fails, before the call's turn: neither
    // waits, and both give NoDeviceError.
    SystemError SetFeature(const uint8_t* report, size_t length) override;
    SystemError GetFeature(uint8_t* buffer, size_t length) override;
    size_t DeclaredFeatureLength() const override { return m_device->DeclaredFeatureLength(); }
    std::u16string Path() const override { return m_device->Path(); }

    enum class ThenSeal { No, Yes };
    // For the exit command that ends the program: sends in a turn that must come before `deadline`. With
    // ThenSeal::Yes the link is sealed within that same turn, so that no other call can follow the report.
    // False when nothing was sent: the turn did not come in time, or the link was sealed already.
    bool SetFeatureBefore(std::chrono::steady_clock::time_point deadline, const uint8_t* report, size_t length,
                          ThenSeal seal);

private:
    class Turn;

    std::unique_ptr<HidInterface> m_device;
    std::shared_ptr<LinkCalls> m_calls;
};
