// An opened simulated HID interface: either on a collection of a SimulatedFrame or a foreign one
// (another device) that only has attributes and capabilities. Its destruction closes it. Like the
// Win32 interface, it pads its feature calls to the declared report length once TopLevelUsage has read it.
#pragma once

#include "EnumerationLog.h"
#include "HidInterface.h"
#include "PaddedHidInterface.h"
#include "SimulatedFailure.h"
#include "SimulatedFrame.h"

#include <memory>
#include <optional>
#include <string>

// Another HID interface: a keyboard, a foreign vendor, a frame collection of the wrong usage...
struct ForeignInterface {
    std::string label;
    std::optional<uint16_t> vendorId;  // nullopt: the attributes cannot be read
    std::optional<HidUsage> usage;     // nullopt: no preparsed data
    bool openable = true;              // false: held exclusively by the system, cannot be opened
    uint16_t productId = 0;
    uint16_t inputReportLength = 0;
    std::u16string path{};                    // empty: one is made from the ids and the label
    std::optional<std::u16string> product{};  // the product string it reports; nullopt: none
};

class SimulatedInterface final : public PaddedHidInterface {
public:
    // On a collection of `frame`, through an open connection (SimulatedFrame::Connect), listed under `path`.
    // `errors`: what the system says of each failed call.
    SimulatedInterface(std::shared_ptr<SimulatedFrame> frame, SimulatedFrame::Connection connection, HidUsage usage,
                       std::string label = {}, std::shared_ptr<EnumerationLog> log = nullptr, std::u16string path = {},
                       SimulatedErrors errors = OwnSimulatedError);
    // A foreign interface: sends go nowhere, reads fail.
    explicit SimulatedInterface(ForeignInterface foreign, std::shared_ptr<EnumerationLog> log = nullptr,
                                SimulatedErrors errors = OwnSimulatedError);
    ~SimulatedInterface() override;

    SimulatedInterface(const SimulatedInterface&) = delete;
    SimulatedInterface& operator=(const SimulatedInterface&) = delete;

    std::optional<uint16_t> VendorId() override;
    std::optional<HidUsage> TopLevelUsage() override;
    std::u16string Path() const override { return m_foreign.path; }

    const std::string& Label() const { return m_foreign.label; }
    // The frame's handle number (WireEvent::handle); 0 for a foreign interface.
    unsigned Handle() const { return m_connection.handle; }

private:
    SystemError SendFeatureBuffer(uint8_t* buffer, size_t length) override;
    SystemError ReadFeatureBuffer(uint8_t* buffer, size_t length) override;
    void CancelCallInFlight() override;

    std::shared_ptr<SimulatedFrame> m_frame;  // null for a foreign interface
    SimulatedFrame::Connection m_connection;
    ForeignInterface m_foreign;  // label, and for a foreign interface what it reports
    std::shared_ptr<EnumerationLog> m_log;
    SimulatedErrors m_errors;

    // Of a feature call with a buffer of `length` that failed: a foreign interface or another collection
    // has no such report; a handle of an unplugged frame is not connected; a buffer shorter than the
    // declared length is refused; else the call failed.
    SimulatedFailure FailureOf(size_t length) const;
};
