// A touch frame on the real kernel: a uhid device with the frame's report descriptor, whose feature
// reports 10 a SimulatedFrame answers. Linux binds hid-multitouch to it and gives it a hidraw node, so
// that the programs under test reach it exactly as they reach a frame on USB. Its faults are those of a
// frame or its cable: a read left unanswered, a short reply, a reply of another report, an unplug.
#pragma once

#include "SimulatedFrame.h"
#include "TouchStrokes.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct uhid_event;

// A keyboard of another vendor: a decoy node beside the frame's.
inline const std::vector<uint8_t> kKeyboardDescriptor{
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25,
    0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x01, 0x95, 0x06,
    0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0,
};
inline constexpr uint16_t kKeyboardVendorId = 0x046D;
inline constexpr uint16_t kKeyboardProductId = 0xC31C;

class UhidFrame {
public:
    struct Identity {
        uint16_t vendorId = SimulatedFrame::kDefaultVendorId;
        uint16_t productId = SimulatedFrame::kProductId;
        std::string name = "Quenrick test frame";
        std::vector<uint8_t> descriptor;  // empty: FrameReportDescriptor()
    };

    // What the frame does with one read of report 10 (counted from 1 over the device's life).
    enum class ReadFault {
        Unanswered,   // no reply: the kernel gives up after its own timeout
        Short,        // the reply's first 8 bytes only
        OtherReport,  // the reply with another report id in byte 0
        Unplug,       // the device is destroyed instead of answering
    };

    // Creates the device; throws std::runtime_error when /dev/uhid cannot take it.
    explicit UhidFrame(std::shared_ptr<SimulatedFrame> frame);  // the frame's own identity
    UhidFrame(std::shared_ptr<SimulatedFrame> frame, Identity identity);
    ~UhidFrame();  // destroys the device unless it was unplugged
    UhidFrame(const UhidFrame&) = delete;
    UhidFrame& operator=(const UhidFrame&) = delete;

    // The /dev path of the hidraw node the kernel made for this device, once it and its /dev entry
    // exist; throws when it does not appear in time.
    std::string WaitForNode(std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
    // The sysfs uevent of that node, as the kernel writes it.
    std::string NodeUevent() const;

    // An input report from the device (its report id first), as a finger on the frame makes it; false
    // when the kernel did not take it.
    bool SendInputReport(const std::vector<uint8_t>& report) const;
    // A script's scans through the frame's digitizer (TouchDigitizer.h), each at its time from now on;
    // false when the kernel did not take a report.
    bool PlayTouches(const TouchScript& script) const;

    void SetReadFault(unsigned readOrdinal, ReadFault fault);
    // The same for the next read the device is asked for, on a device that has been read before.
    void SetNextReadFault(ReadFault fault);

    // How often the kernel told the device it was opened and closed (UHID_OPEN, UHID_CLOSE): the
    // first open of any of its nodes, and the last close.
    unsigned Opens() const { return m_opens.load(); }
    // The kernel tells of the last close after the program that closed has ended: true once it has told
    // `count` closes, false when it has not within a second.
    bool WaitForCloses(unsigned count) const;
    bool Unplugged() const { return m_unplugged.load(); }

private:
    void Run();
    void Answer(const uhid_event& request);
    void AnswerRead(const uhid_event& request);
    bool Write(const uhid_event& event) const;
    void Destroy();

    std::shared_ptr<SimulatedFrame> m_frame;
    SimulatedFrame::Connection m_connection;
    std::string m_phys;  // tells this device's node from those of earlier ones
    int m_fd = -1;
    int m_stopEvent = -1;
    std::thread m_thread;

    std::mutex m_mutex;
    std::map<unsigned, ReadFault> m_faults;
    unsigned m_reads = 0;

    std::atomic<unsigned> m_opens{0};
    std::atomic<unsigned> m_closes{0};
    std::atomic<bool> m_unplugged{false};
};
