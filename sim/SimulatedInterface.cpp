#include "SimulatedInterface.h"

#include <utility>

#include "SystemErrors.h"

SimulatedInterface::SimulatedInterface(std::shared_ptr<SimulatedFrame> frame, SimulatedFrame::Connection connection,
                                       HidUsage usage, std::string label, std::shared_ptr<EnumerationLog> log)
    : m_frame(std::move(frame)),
      m_connection(connection),
      m_foreign{std::move(label), m_frame->VendorId(), usage, true, SimulatedFrame::kProductId},
      m_log(std::move(log))
{
    if (m_log)
        m_log->Add("open " + m_foreign.label);
}

SimulatedInterface::SimulatedInterface(ForeignInterface foreign, std::shared_ptr<EnumerationLog> log)
    : m_foreign(std::move(foreign)), m_log(std::move(log))
{
    if (m_log)
        m_log->Add("open " + m_foreign.label);
}

SimulatedInterface::~SimulatedInterface()
{
    if (m_frame)
        m_frame->Disconnect(m_connection);
    if (m_log)
        m_log->Add("close " + m_foreign.label);
}

std::optional<uint16_t> SimulatedInterface::VendorId()
{
    if (m_frame && !m_frame->IsLive(m_connection))
        return std::nullopt;  // the device is gone
    return m_foreign.vendorId;
}

std::optional<HidUsage> SimulatedInterface::TopLevelUsage()
{
    if (m_frame && !m_frame->IsLive(m_connection))
        return std::nullopt;
    return m_foreign.usage;
}

void SimulatedInterface::SetFeature(const uint8_t* frame, size_t length)
{
    if (m_frame)
        m_frame->Write(m_connection, frame, length);
    const bool delivered = m_frame && m_connection.dataChannel && m_frame->IsLive(m_connection);
    m_lastCallError.store(delivered ? kErrorSuccess : FailureError());
}

bool SimulatedInterface::GetFeature(uint8_t* buffer, size_t length)
{
    const bool read = m_frame && m_frame->Read(m_connection, buffer, length);
    m_lastCallError.store(read ? kErrorSuccess : FailureError());
    return read;
}

uint32_t SimulatedInterface::FailureError() const
{
    if (!m_frame || !m_connection.dataChannel)
        return kErrorInvalidFunction;
    return m_frame->IsLive(m_connection) ? kErrorGenFailure : kErrorDeviceNotConnected;
}
