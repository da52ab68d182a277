// The holder of the device the exchanges are made on:
//  - the device is the one of the latest successful discovery (Attach), and a retired device is closed as
//    soon as no exchange uses it any more (shared ownership; nothing leaks);
//  - exchanges are serialised: an exchange holds the device for its whole duration (Acquire), so two
//    exchanges overlapping in time never read each other's replies; waiting exchanges get the device in
//    the order they asked for it;
//  - given a FrameLockMaker, an exchange also holds the frame's lock that every program of the machine
//    shares (FrameLock.h), and waits for another program's exchange as it waits for this program's own;
//  - the device sees one feature call at a time, the exit command's included (SharedHidInterface);
//  - the exit command that ends the program seals the link (SendAndSeal): no feature call of any interface
//    of the link reaches the frame after it, and no device is attached any more.
// Thread-safe. The link must outlive every session taken from it.
#pragma once

#include "Clock.h"
#include "ExchangeGate.h"
#include "FrameLock.h"
#include "HidInterface.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

class LinkCalls;
class SharedHidInterface;

// The device as one exchange sees it. Movable RAII: a serialised session holds the link's exchange gate,
// the frame's lock (where the link has one) and a share of the device until it is destroyed, on the
// thread that took it. Without a device attached it behaves like a dead device: sends do nothing and
// reads fail.
class DeviceSession {
public:
    DeviceSession(DeviceSession&&) noexcept = default;
    DeviceSession& operator=(DeviceSession&&) noexcept = default;
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;
    ~DeviceSession() = default;

    HidInterface& Device() const;  // the attached device, or a dead one
    bool HasDevice() const { return m_device != nullptr; }

private:
    friend class DeviceLink;
    struct GateLeaver {
        void operator()(ExchangeGate* gate) const { gate->Leave(); }
    };
    using GateHold = std::unique_ptr<ExchangeGate, GateLeaver>;

    DeviceSession(std::shared_ptr<HidInterface> device, GateHold gate, FrameHold frame);

    // Destroyed in reverse order: the frame's lock is let go first, then the gate, then the share of the
    // device is dropped (which closes a retired device when this was its last user).
    std::shared_ptr<HidInterface> m_device;
    GateHold m_gate;
    FrameHold m_frame;
};

class DeviceLink {
public:
    // How long a waiting Acquire blocks before it looks at its stop flag again.
    static constexpr std::chrono::milliseconds kWaitSlice{10};
    // How long the exit command that ends the program may wait, in all, for the frame and for its calls'
    // turns. It runs on the user-interface thread, which must keep answering however stalled the frame.
    static constexpr std::chrono::milliseconds kFinalWait{1000};

    // Without `makeFrameLock`, exchanges are serialised within the program only.
    explicit DeviceLink(FrameLockMaker makeFrameLock = {});
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Exchanges that acquire the link afterwards use this device. The device it replaces is closed once
    // no session uses it. Attach(nullptr) is Release(). Never waits for a running exchange. A sealed link
    // closes `device` at once and attaches nothing.
    void Attach(std::unique_ptr<HidInterface> device);
    // Forgets the current device (the main window closing); it is closed once no session uses it.
    void Release();
    bool HasDevice() const;
    // The current device, shared; nullptr when none is attached.
    std::shared_ptr<HidInterface> CurrentDevice() const;

    // Takes the device for one exchange, waiting behind the exchange that holds it and those that asked
    // before, first come first served, and then for the frame's lock while another program holds it.
    // While waiting, the stop flag is looked at every kWaitSlice (a leaving exchange of this program wakes
    // the waiters at once); when it is set, the wait ends with nullopt and the waiter leaves the queue. A
    // free link and a free frame are taken at once whatever the flag says, so that an exchange keeps its
    // own first flag test (a stop already set still gives one send, 200 ms, and no read). On a sealed link
    // the frame's lock is not taken: nothing of the session reaches the frame.
    std::optional<DeviceSession> Acquire(const std::atomic<bool>& stop);
    // Exchanges waiting in Acquire now.
    size_t WaitingExchanges() const { return m_gate.Waiting(); }

    // The exit command that ends the program (Escape): `report` sent `count` times, each followed by a
    // pause of `pauseMs`, as the last feature calls that any interface of the link lets through. It does
    // not take the exchange gate: it runs on the user-interface thread, which the thread holding the gate
    // may be waiting for (a calibration showing its next target, a window it acts on). It does take the
    // frame's lock, so it waits for the exchange in progress, in this program or another; the caller sets
    // its stop flags first, so that this program's exchange ends at its next look and starts no other.
    // The wait for the frame and for each call's turn ends kFinalWait after the start: the rest is then
    // not sent (the command is best effort). The link is sealed in the turn of the last report, or when
    // the wait ran out, and the device is released. Without a device attached the reports go nowhere, as
    // to an invalid handle, and the pauses are kept.
    void SendAndSeal(const uint8_t* report, size_t length, int count, unsigned pauseMs, Clock& clock);
    bool IsSealed() const;

private:
    struct Attached {
        std::shared_ptr<SharedHidInterface> device;
        std::shared_ptr<FrameLock> frameLock;  // null: no maker, or a device without a path
    };
    Attached CurrentAttached() const;

    const FrameLockMaker m_makeFrameLock;
    const std::shared_ptr<LinkCalls> m_calls;  // the call turn and the seal, shared with every device attached
    mutable std::mutex m_deviceMutex;          // guards m_attached only; never held while waiting or closing
    Attached m_attached;
    ExchangeGate m_gate;  // held by a serialised session for its whole exchange
};
