#include "LinuxHidInterface.h"

#include "Discovery.h"
#include "ErrnoError.h"
#include "Reports.h"

#include <algorithm>
#include <limits>

namespace {

std::unique_ptr<DiscoveredNode> DiscoveredAs(const HidrawNode& node) {
    const std::optional<NodeIdentity> identity = node.ListedIdentity();
    return identity ? std::make_unique<DiscoveredNode>(node.devicePath, *identity) : nullptr;
}

}  // namespace

LinuxHidInterface::LinuxHidInterface(HidrawCalls& calls, int fd, HidrawNode node)
    : PaddedHidInterface(ErrnoError(EINVAL), ErrnoError(ECANCELED)), m_calls(calls), m_fd(fd), m_node(std::move(node)),
      m_discovered(DiscoveredAs(m_node)) {}

LinuxHidInterface::~LinuxHidInterface() { m_calls.Close(m_fd); }

int LinuxHidInterface::Open(HidrawCalls& calls, const std::string& path) {
    return RetryInterrupted([&] { return calls.Open(path); });
}

namespace {

// Report 10's feature length in the collection, report id included; 0 when it declares no report 10.
size_t FrameReportLength(const HidCollection& collection) {
    return collection.FeatureReportLength(kReportId).value_or(0);
}

}  // namespace

std::optional<HidCapabilities> LinuxHidInterface::Capabilities(const HidrawNode& node) {
    const HidCollection* collection = CollectionForDiscovery(node.descriptor.topLevelCollections);
    if (!collection) return std::nullopt;
    HidCapabilities capabilities;
    capabilities.usage = collection->usage;
    // Past what a feature call can carry at all (HidrawCalls.h) the exact figure does not matter.
    capabilities.featureReportLength =
        static_cast<uint16_t>(std::min<size_t>(FrameReportLength(*collection), std::numeric_limits<uint16_t>::max()));
    return capabilities;
}

std::optional<uint16_t> LinuxHidInterface::VendorId() {
    if (!m_node.uevent.ids) return std::nullopt;
    return m_node.uevent.ids->vendorId;
}

std::optional<HidUsage> LinuxHidInterface::TopLevelUsage() {
    const HidCollection* collection = CollectionForDiscovery(m_node.descriptor.topLevelCollections);
    if (!collection) return std::nullopt;
    SetDeclaredFeatureLength(FrameReportLength(*collection));
    return collection->usage;
}

// Node paths are the kernel's ASCII names under the /dev root.
std::u16string LinuxHidInterface::Path() const { return {m_node.devicePath.begin(), m_node.devicePath.end()}; }

SystemError LinuxHidInterface::SendFeatureBuffer(uint8_t* buffer, size_t length) {
    const int sent = RetryInterrupted([&] { return m_calls.SendFeatureReport(m_fd, buffer, length); });
    if (sent < 0) return ErrnoError(-sent);
    return ErrnoError(static_cast<size_t>(sent) < length ? kShortTransferError : 0);
}

SystemError LinuxHidInterface::ReadFeatureBuffer(uint8_t* buffer, size_t length) {
    const uint8_t reportId = buffer[0];
    const int read = RetryInterrupted([&] { return m_calls.GetFeatureReport(m_fd, buffer, length); });
    if (read < 0) return ErrnoError(-read);
    // The kernel hands on whatever the device answered, however long and whichever report it is.
    if (static_cast<size_t>(read) < length) return ErrnoError(kShortTransferError);
    return ErrnoError(buffer[0] == reportId ? 0 : kWrongReportError);
}
