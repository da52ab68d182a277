// A simulated touch frame: it answers every report of the wire format as a real frame would, and can be told to
// be slow, silent, wrong or gone. Thread-safe (the demo calls it from several threads).
//
// The model. The frame is a USB device with a vendor id and several top-level collections; only its
// vendor collection (usage page FF00, usage 1) carries the feature report 10. What a read returns is
// decided by the last report written:
//   nothing yet / exit / unknown command  the idle report 10 00 00 ...
//   probe          the probe reply (10 FF FF ..., byte 16 the value), or idle when told not to answer
//   info query     the configured 24 bytes, or idle when told not to answer
//   reset          10 F1 5A 5A 5A 5A 5A 5A, the same with 00 last, or idle (ResetBehaviour)
//   start Cn       idle for the first k reads after the point's first start report, then the start report
//                  itself once (the echo), then the point's status (EchoBehaviour)
//   status Dn      the point's status: captured 10 Dn 5A 5A 5A 5A 5A 00, otherwise 10 Dn 00 00 00 00 00 00
// A point is captured according to its AckBehaviour. Two test modes override the protocol: every read
// returning the last report written, and every read returning given bytes. Replies are cut or padded with 00 to the length
// read. A read whose buffer[0] is not 10 fails (no such report), as does every read told to fail; a
// failed read changes nothing in the frame, but leaves junk in the buffer it was handed, which a failed
// system call is free to do: a caller that keeps the bytes of a failed read gets caught. A frame told to
// refuse writes takes no report: every send fails.
//
// The vendor collection may declare a feature report length; the frame then applies the system's rule
// for it: a buffer shorter than the declared length fails and nothing reaches the frame, a longer one
// is cut to it (a send delivers its first bytes, a read fills them and leaves the rest of the buffer).
//
// Each feature call can be told to take a while, as a transfer over USB does; a call that begins while
// another call on the same handle is still in flight is recorded as overlapped.
//
// Unplugging kills every handle opened so far for ever (sends are dropped, reads fail, attributes cannot
// be read), as a removed USB device does; a replugged frame starts afresh and is reached only through
// handles opened after the replug. While unplugged it cannot be opened or enumerated. The configuration
// (the Set... calls) survives unplugging.
#pragma once

#include "FrameBehaviour.h"
#include "Frames.h"
#include "HidInterface.h"
#include "WireEvent.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
    static constexpr uint8_t kDefaultProbeValue = 1;

    // `now` stamps the records; without one, milliseconds of the steady clock since creation.
    static std::shared_ptr<SimulatedFrame> Create(TimeSource now = {}, uint16_t vendorId = kDefaultVendorId);

    // Mouse (0001/0002, cannot be opened), touch screen (000D/0004), vendor collection (FF00/0001, whose
    // longest feature report is the 24-byte report).
    static std::vector<Collection> DefaultCollections();
    // 10 FF FF FF 00, CPU 1, hardware 2, 200 and 120 lamps, first lamps 0 0, firmware 10,
    // date 20 13 05 09, extra 00 01 AB CD EF 10.
    static Report24 DefaultInfoReply();
    static Report24 ProbeReplyWithValue(uint8_t value);  // 10 FF FF 00 ... byte 16 = value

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
    void SetProbeValue(uint8_t value);                  // answers with ProbeReplyWithValue(value)
    void SetProbeReply(std::optional<Report24> reply);  // any bytes; nullopt: never answers
    void SetInfoReply(std::optional<Report24> reply);   // any bytes (a bad reply too); nullopt: never answers
    void SetResetBehaviour(ResetBehaviour behaviour);
    void SetEchoBehaviour(EchoBehaviour behaviour);  // every point
    void SetEchoBehaviour(int point, EchoBehaviour behaviour);
    void SetAckBehaviour(AckBehaviour behaviour);  // every point
    void SetAckBehaviour(int point, AckBehaviour behaviour);
    void SetTouched(bool touched);       // for AckBehaviour::WhenTouched
    void SetReadsFail(bool fail);        // every read fails
    void SetWritesFail(bool fail);       // every send fails and reaches nothing
    void FailRead(uint64_t ordinal);     // the ordinal-th read (1-based, live handles) fails
    void SetReturnLastWritten(bool on);  // every read returns the last report written
    // Every successful read returns these bytes whatever was sent (cut or padded to the read's length);
    // nullopt: back to the protocol. Wins over SetReturnLastWritten.
    void SetAnswerEveryRead(std::optional<std::vector<uint8_t>> answer);
    // How long each send and read takes (real time, before the frame acts on it or answers); 0 by default.
    void SetCallDuration(std::chrono::milliseconds duration);
    void Unplug();
    void Plug();  // a no-op while plugged in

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

private:
    SimulatedFrame(TimeSource now, uint16_t vendorId);

    enum class ReplyKind { Idle, Fixed, PointStart, PointStatus };
    using Bytes = std::vector<uint8_t>;

    struct PointProgress {
        int point = 0;  // 0: no point started
        Report8 startReport{};
        unsigned idleReads = 0;  // reads answered idle while the echo is held back
        bool echoDelivered = false;
        unsigned statusReports = 0;
    };

    // One send or read from its start to its end: it takes the call duration and tells whether another
    // call on the same handle was in flight when it began.
    class CallInFlight {
    public:
        CallInFlight(SimulatedFrame& frame, unsigned handle);
        ~CallInFlight();
        CallInFlight(const CallInFlight&) = delete;
        CallInFlight& operator=(const CallInFlight&) = delete;
        bool Overlapped() const { return m_overlapped; }

    private:
        SimulatedFrame& m_frame;
        unsigned m_handle;
        bool m_overlapped = false;
    };

    // All of these run with m_mutex held.
    bool IsLiveLocked(const Connection& connection) const;
    // The bytes of a buffer of `length` that reach the frame under the declared length; 0: refused.
    size_t DeliveredLengthLocked(size_t length) const;
    void ResetProtocolLocked();
    void HandleCommandLocked(const Bytes& report);
    Bytes CurrentReplyLocked();
    void EvaluateCaptureLocked(int point);
    Bytes StatusReplyLocked(int point) const;
    WireEvent RecordLocked(WireEvent::Kind kind, unsigned handle, bool ok, Bytes bytes, bool overlapped = false);
    void Notify(const WireEvent& event) const;

    const TimeSource m_now;
    const uint16_t m_vendorId;

    mutable std::mutex m_mutex;
    std::vector<Collection> m_collections;
    size_t m_featureReportLength = 0;
    std::function<void(const WireEvent&)> m_observer;
    std::vector<WireEvent> m_events;

    // Configuration
    std::optional<Report24> m_probeReply;
    std::optional<Report24> m_infoReply;
    ResetBehaviour m_resetBehaviour = ResetBehaviour::Acknowledge;
    std::array<EchoBehaviour, kPointCount + 1> m_echo{};  // indexed by point 1..4
    std::array<AckBehaviour, kPointCount + 1> m_ack{};
    bool m_touched = false;
    bool m_readsFail = false;
    bool m_writesFail = false;
    std::set<uint64_t> m_failingReads;
    bool m_returnLastWritten = false;
    std::optional<Bytes> m_answerEveryRead;
    std::chrono::milliseconds m_callDuration{0};

    // Device state
    bool m_plugged = true;
    uint64_t m_generation = 1;
    unsigned m_nextHandle = 0;
    size_t m_openHandles = 0;
    uint64_t m_readCount = 0;
    std::map<unsigned, unsigned> m_callsInFlight;  // by handle

    // Protocol state, cleared by unplugging and replugging
    ReplyKind m_replyKind = ReplyKind::Idle;
    Bytes m_fixedReply;
    int m_statusPoint = 0;
    PointProgress m_progress;
    std::array<bool, kPointCount + 1> m_captured{};
    Bytes m_lastWritten;
};
