// A simulated touch frame: it answers every report of the wire format as a real frame would
// (SimulatedFrameProtocol), and can be told to be slow, silent, wrong or gone (FrameSettings). Thread-safe
// (the demo calls it from several threads): this class holds the lock, the plugged state, the handles and the
// record of what the frame saw, and calls the protocol with its lock held.
//
// The model. The frame is a USB device with a vendor id and several top-level collections; only its
// vendor collection (usage page FF00, usage 1) carries the feature report 10. Replies are cut or padded
// with 00 to the length read. A read whose buffer[0] is not 10 fails (no such report), as does every read
// told to fail; a failed read changes nothing in the frame, but leaves junk in the buffer it was handed,
// which a failed system call is free to do: a caller that keeps the bytes of a failed read gets caught. A
// frame told to refuse writes takes no report: every send fails.
//
// The vendor collection may declare a feature report length; the frame then applies the system's rule
// for it: a buffer shorter than the declared length fails and nothing reaches the frame, a longer one
// is cut to it (a send delivers its first bytes, a read fills them and leaves the rest of the buffer).
//
// Each feature call can be told to take a while, as a transfer over USB does; a call that begins while
// another call on the same handle is still in flight is recorded as overlapped.
//
// The frame can be told to require the lock that keeps programs from talking to it at once (FrameLock.h):
// each feature call then asks whether its caller holds that lock as the call begins, and complains of
// one that came without it, so that a test sees the lock at the moment of every report, not only before
// and after a run.
//
// Unplugging kills every handle opened so far for ever (sends are dropped, reads fail, attributes cannot
// be read), as a removed USB device does; a replugged frame starts afresh and is reached only through
// handles opened after the replug. While unplugged it cannot be opened or enumerated. The settings survive
// unplugging.
#pragma once

#include "FrameSettings.h"
#include "HidInterface.h"
#include "Reports.h"
#include "SimulatedFrameProtocol.h"
#include "WireEvent.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class SimulatedFrame : public std::enable_shared_from_this<SimulatedFrame> {
public:
    using TimeSource = std::function<uint64_t()>;  // milliseconds

    struct Collection {
        HidUsage usage;
        bool openable = true;  // false: held exclusively by the system (a mouse), cannot be opened
        // The report lengths the collection declares (report id included), as a listing shows them.
        uint16_t inputReportLength = 0;
        uint16_t outputReportLength = 0;
        uint16_t featureReportLength = 0;
    };

    static constexpr uint16_t kDefaultVendorId = 0x1FF7;
    // The rest of the attributes, which discovery does not test.
    static constexpr uint16_t kProductId = 0x0C30;
    static constexpr uint16_t kVersionNumber = 0x0102;

    // `now` stamps the records; without one, milliseconds of the steady clock since creation.
    static std::shared_ptr<SimulatedFrame> Create(TimeSource now = {}, uint16_t vendorId = kDefaultVendorId);

    // Mouse (0001/0002, cannot be opened), touch screen (000D/0004), vendor collection (FF00/0001, whose
    // longest feature report is the 24-byte report).
    static std::vector<Collection> DefaultCollections();

    uint16_t VendorId() const { return m_vendorId; }
    std::vector<Collection> Collections() const;
    void SetCollections(std::vector<Collection> collections);  // before the frame is enumerated
    // The feature report length the vendor collection declares, report id included; 0 (the default):
    // none declared, every buffer is taken at its own length.
    void SetFeatureReportLength(size_t length);
    size_t FeatureReportLength() const;

    // A handle on the vendor collection; nullptr while unplugged or without such a collection.
    std::unique_ptr<HidInterface> Open();

    // --- Behaviour -------------------------------------------------------------------------------
    FrameSettings Settings() const;
    // Runs `change` on the settings with the frame's lock held: the next call sees all of it at once.
    void ChangeSettings(const std::function<void(FrameSettings&)>& change);
    void Unplug();
    void Plug();  // a no-op while plugged in
    // From now on every send and read asks `held`, on the caller's thread, whether the caller holds the
    // frame's lock, and tells `complain` of each that came without it, the call described as the record
    // has it. The call itself goes on as it would.
    void RequireLock(std::function<bool()> held, std::function<void(const std::string& complaint)> complain);

    // --- Observation -----------------------------------------------------------------------------
    bool IsPlugged() const;
    bool IsPointCaptured(int point) const;
    size_t OpenHandleCount() const;          // handles opened on any collection, not yet closed
    std::vector<WireEvent> Events() const;   // everything, in order
    std::vector<WireEvent> Traffic() const;  // sends and reads only
    void ClearEvents();
    // Called after each recorded event, on the thread that caused it, without the frame's lock held.
    void SetObserver(std::function<void(const WireEvent&)> observer);

    // --- For SimulatedInterface --------------------------------------------------------------------
    struct Connection {
        unsigned handle = 0;
        uint64_t generation = 0;   // the plug-in the handle belongs to
        bool dataChannel = false;  // opened on the vendor collection
    };
    std::optional<Connection> Connect(const HidUsage& collection);  // nullopt while unplugged
    void Disconnect(const Connection& connection);
    bool IsLive(const Connection& connection) const;
    // Each tells whether the bytes reached the frame (a send) or the read succeeded.
    bool Write(const Connection& connection, const uint8_t* report, size_t length);
    bool Read(const Connection& connection, uint8_t* buffer, size_t length);
    // Cuts short the call in flight on the connection's handle, as a system cancels a stalled I/O; the
    // cut call does not reach the frame.
    void CancelCalls(const Connection& connection);

private:
    SimulatedFrame(TimeSource now, uint16_t vendorId);

    using Bytes = std::vector<uint8_t>;

    // One send or read from its start to its end: it takes the call duration and tells whether another
    // call on the same handle was in flight when it began.
    class CallInFlight {
    public:
        CallInFlight(SimulatedFrame& frame, unsigned handle);
        ~CallInFlight();
        CallInFlight(const CallInFlight&) = delete;
        CallInFlight& operator=(const CallInFlight&) = delete;
        bool Overlapped() const { return m_overlapped; }
        bool Cancelled() const { return m_cancelled; }

    private:
        SimulatedFrame& m_frame;
        unsigned m_handle;
        bool m_overlapped = false;
        bool m_cancelled = false;
    };

    // All of these run with m_mutex held.
    bool IsLiveLocked(const Connection& connection) const;
    // The bytes of a buffer of `length` that reach the frame under the declared length; 0: refused.
    size_t DeliveredLengthLocked(size_t length) const;
    WireEvent RecordLocked(WireEvent::Kind kind, unsigned handle, bool ok, Bytes bytes, bool overlapped = false);
    void Notify(const WireEvent& event) const;
    // Of the feature call now beginning: where to complain of it once recorded, as its caller does not
    // hold the frame's lock; empty when it does, or when nothing requires it.
    std::function<void(const std::string&)> ComplaintAboutLock() const;

    const TimeSource m_now;
    const uint16_t m_vendorId;

    mutable std::mutex m_mutex;
    std::vector<Collection> m_collections;
    size_t m_featureReportLength = 0;
    std::function<void(const WireEvent&)> m_observer;
    std::function<bool()> m_lockHeld;  // empty: feature calls need no lock
    std::function<void(const std::string&)> m_lockComplaint;
    std::vector<WireEvent> m_events;
    FrameSettings m_settings;
    SimulatedFrameProtocol m_protocol;  // cleared by unplugging and replugging

    // Device state
    bool m_plugged = true;
    uint64_t m_generation = 1;
    unsigned m_nextHandle = 0;
    size_t m_openHandles = 0;
    uint64_t m_readCount = 0;
    std::map<unsigned, unsigned> m_callsInFlight;  // by handle
    std::set<unsigned> m_cancelledHandles;         // CancelCalls cut their calls short from then on
    std::condition_variable m_callsCancelled;
};
