/*
 * Answers HID calls either from a collection of a simulated frame or, when m_frame is null, from
 * the fixed attributes in m_foreign. Feature calls are handed to the frame with the connection.
 * When one fails, FailureOf works out the kind of failure and m_errors turns it into the error
 * returned. The log, if there is one, gets a line at opening and at closing.
 */
#include "SimulatedInterface.h"

#include <utility>

// `frame` must not be null. It has been moved from by the time m_foreign is built, so the vendor
// id is read through m_frame, which is declared earlier. `errors` is likewise called for the base
// class before it is moved into m_errors.
SimulatedInterface::SimulatedInterface(std::shared_ptr<SimulatedFrame> frame, SimulatedFrame::Connection connection,
                                       HidUsage usage, std::string label, std::shared_ptr<EnumerationLog> log,
                                       std::u16string path, SimulatedErrors errors)
    : PaddedHidInterface(errors(SimulatedFailure::BufferRefused), errors(SimulatedFailure::Abandoned)),
      m_frame(std::move(frame)), m_connection(connection),
      m_foreign{std::move(label), m_frame->VendorId(), usage, true, SimulatedFrame::kProductId, 0, std::move(path)},
      m_log(std::move(log)), m_errors(std::move(errors)) {
    if (m_log) m_log->Add("open " + m_foreign.label);
}

SimulatedInterface::SimulatedInterface(ForeignInterface foreign, std::shared_ptr<EnumerationLog> log,
                                       SimulatedErrors errors)
    : PaddedHidInterface(errors(SimulatedFailure::BufferRefused), errors(SimulatedFailure::Abandoned)),
      m_foreign(std::move(foreign)), m_log(std::move(log)), m_errors(std::move(errors)) {
    if (m_log) m_log->Add("open " + m_foreign.label);
}

SimulatedInterface::~SimulatedInterface() {
    if (m_frame) m_frame->Disconnect(m_connection);
    if (m_log) m_log->Add("close " + m_foreign.label);
}

std::optional<uint16_t> SimulatedInterface::VendorId() {
    if (m_frame && !m_frame->IsLive(m_connection)) return std::nullopt;  // the device is gone
    return m_foreign.vendorId;
}

std::optional<HidUsage> SimulatedInterface::TopLevelUsage() {
    // A dead connection returns here, before the declared length is set.
    if (m_frame && !m_frame->IsLive(m_connection)) return std::nullopt;
    // The capabilities carry the declared length; only the vendor collection has feature reports.
    if (m_frame && m_connection.dataChannel) SetDeclaredFeatureLength(m_frame->FeatureReportLength());
    return m_foreign.usage;
}

SystemError SimulatedInterface::SendFeatureBuffer(uint8_t* buffer, size_t length) {
    const bool reached = m_frame && m_frame->Write(m_connection, buffer, length);
    return reached ? SystemError() : m_errors(FailureOf(length));
}

SystemError SimulatedInterface::ReadFeatureBuffer(uint8_t* buffer, size_t length) {
    const bool read = m_frame && m_frame->Read(m_connection, buffer, length);
    return read ? SystemError() : m_errors(FailureOf(length));
}

void SimulatedInterface::CancelCallInFlight() {
    if (m_frame) m_frame->CancelCalls(m_connection);
}

// Runs after the call has failed, and the order of the checks decides the answer. On a live data
// channel with a declared length of 8, a buffer of 7 gives BufferRefused and one of 8 gives
// CallFailed.
SimulatedFailure SimulatedInterface::FailureOf(size_t length) const {
    if (!m_frame || !m_connection.dataChannel) return SimulatedFailure::NoSuchReport;
    if (!m_frame->IsLive(m_connection)) return SimulatedFailure::NotConnected;
    // The system refuses a buffer shorter than the declared report length.
    return length < m_frame->FeatureReportLength() ? SimulatedFailure::BufferRefused : SimulatedFailure::CallFailed;
}
