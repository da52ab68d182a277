#include "SimulatedInterface.h"

#include <utility>

SimulatedInterface::SimulatedInterface(std::shared_ptr<SimulatedFrame> frame, SimulatedFrame::Connection connection,
                                       HidUsage usage, std::string label, std::shared_ptr<EnumerationLog> log)
    : m_frame(std::move(frame)),
      m_connection(connection),
      m_foreign{std::move(label), m_frame->VendorId(), usage, true},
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
}

bool SimulatedInterface::GetFeature(uint8_t* buffer, size_t length)
{
    return m_frame && m_frame->Read(m_connection, buffer, length);
}
