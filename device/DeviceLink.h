// The holder of the device the exchanges are made on:
//  - the device is the one of the latest successful discovery (Attach), and a retired device is closed as
//    soon as no exchange uses it any more (shared ownership; nothing leaks);
//  - exchanges are serialised: an exchange holds the device for its whole duration (Acquire), so two
//    exchanges overlapping in time never read each other's replies; waiting exchanges get the device in
//    the order they asked for it;
//  - the device sees one feature call at a time, the exit command's included (SharedHidInterface).
// Thread-safe. The link must outlive every session taken from it.
#pragma once

#include "ExchangeGate.h"
#include "HidInterface.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

// The device as one exchange sees it. Movable RAII: a serialised session holds the link's exchange gate
// and a share of the device until it is destroyed. Without a device attached it behaves like a dead
// device: sends do nothing and reads fail.
class DeviceSession {
public:
    DeviceSession(DeviceSession&&) noexcept = default;
    DeviceSession& operator=(DeviceSession&&) noexcept = default;
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;
    ~DeviceSession() = default;

    HidInterface& Device() const;  // the attached device, or a dead one
    bool HasDevice() const { return m_device != nullptr; }
    bool IsSerialised() const { return m_gate != nullptr; }

private:
    friend class DeviceLink;
    struct GateLeaver {
        void operator()(ExchangeGate* gate) const { gate->Leave(); }
    };
    using GateHold = std::unique_ptr<ExchangeGate, GateLeaver>;  // null: not serialised

    DeviceSession(std::shared_ptr<HidInterface> device, GateHold gate);

    // Destroyed in reverse order: the gate is left first, then the share of the device is dropped
    // (which closes a retired device when this was its last user).
    std::shared_ptr<HidInterface> m_device;
    GateHold m_gate;
};

class DeviceLink {
public:
    // How long a waiting Acquire blocks before it looks at its stop flag again.
    static constexpr std::chrono::milliseconds kWaitSlice{10};

    DeviceLink() = default;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Exchanges that acquire the link afterwards use this device. The device it replaces is closed once
    // no session uses it. Attach(nullptr) is Release(). Never waits for a running exchange.
    void Attach(std::unique_ptr<HidInterface> device);
    // Forgets the current device (Escape, the main window closing); it is closed once no session uses it.
    void Release();
    bool HasDevice() const;
    // The current device, shared; nullptr when none is attached.
    std::shared_ptr<HidInterface> CurrentDevice() const;

    // Takes the device for one exchange, waiting behind the exchange that holds it and those that asked
    // before, first come first served. While waiting, the stop flag is looked at every kWaitSlice (a
    // leaving exchange wakes the waiters at once); when it is set, the wait ends with nullopt and the
    // waiter leaves the queue. A free link nobody waits for is taken at once whatever the flag says, so
    // that an exchange keeps its own first flag test (a stop already set still gives one send, 200 ms,
    // and no read).
    std::optional<DeviceSession> Acquire(const std::atomic<bool>& stop);
    // Exchanges waiting in Acquire now.
    size_t WaitingExchanges() const { return m_gate.Waiting(); }

    // The current device without the exchange gate, for the exit command only. The exit command is
    // write-only and runs on the user-interface thread: it must not wait up to 1.4 s (a reset) or without
    // limit (a calibration) for the gate, and the thread holding the gate may be waiting for the UI
    // thread (a calibration showing its next target, a window it acts on). Having no read, it cannot
    // accept another exchange's reply; a report it puts between another exchange's send and read can only
    // make that read a mismatch (no reply test accepts what follows an exit report), which every exchange
    // retries. Each of its sends still waits for the one feature call in flight on the device, never for
    // the rest of the exchange. Without a device attached the session's sends go nowhere, as to an
    // invalid handle.
    DeviceSession Unserialised() const;

private:
    mutable std::mutex m_deviceMutex;  // guards m_device only; never held while waiting or closing
    std::shared_ptr<HidInterface> m_device;
    ExchangeGate m_gate;  // held by a serialised session for its whole exchange
};
