// An opened simulated HID interface: either on a collection of a SimulatedFrame or a foreign one
// (another device) that only has attributes and capabilities. Its destruction closes it.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "EnumerationLog.h"
#include "HidInterface.h"
#include "SimulatedFrame.h"

// Another HID interface: a keyboard, a foreign vendor, a frame collection of the wrong usage...
struct ForeignInterface {
    std::string label;
    std::optional<uint16_t> vendorId;  // nullopt: the attributes cannot be read
    std::optional<HidUsage> usage;     // nullopt: no preparsed data
    bool openable = true;              // false: held exclusively by the system, cannot be opened
    uint16_t productId = 0;
    uint16_t inputReportLength = 0;
    std::u16string path{};             // empty: one is made from the ids and the label
};

class SimulatedInterface final : public HidInterface {
public:
    // On a collection of `frame`, through an open connection (SimulatedFrame::Connect).
    SimulatedInterface(std::shared_ptr<SimulatedFrame> frame, SimulatedFrame::Connection connection,
                       HidUsage usage, std::string label = {}, std::shared_ptr<EnumerationLog> log = nullptr);
    // A foreign interface: sends go nowhere, reads fail.
    explicit SimulatedInterface(ForeignInterface foreign, std::shared_ptr<EnumerationLog> log = nullptr);
    ~SimulatedInterface() override;

    SimulatedInterface(const SimulatedInterface&) = delete;
    SimulatedInterface& operator=(const SimulatedInterface&) = delete;

    std::optional<uint16_t> VendorId() override;
    std::optional<HidUsage> TopLevelUsage() override;
    void SetFeature(const uint8_t* frame, size_t length) override;
    bool GetFeature(uint8_t* buffer, size_t length) override;
    // Of a feature call that failed: a foreign interface or another collection has no such report
    // (invalid function); a handle of an unplugged frame, device not connected; else a general failure.
    uint32_t LastCallError() const override { return m_lastCallError.load(); }

    const std::string& Label() const { return m_foreign.label; }
    // The frame's handle number (WireEvent::handle); 0 for a foreign interface.
    unsigned Handle() const { return m_connection.handle; }

private:
    std::shared_ptr<SimulatedFrame> m_frame;  // null for a foreign interface
    SimulatedFrame::Connection m_connection;
    ForeignInterface m_foreign;                // label, and for a foreign interface what it reports
    std::shared_ptr<EnumerationLog> m_log;
    std::atomic<uint32_t> m_lastCallError{0};

    uint32_t FailureError() const;
};
