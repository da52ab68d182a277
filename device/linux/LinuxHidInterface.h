#pragma once
// One opened hidraw node. Owns its file descriptor for its whole life: every open and close of a node
// that hid-multitouch drives makes the kernel send its mode reports again. The ids and the collections
// come from sysfs (HidrawNodes.h); the feature calls are padded to the length report 10 declares, as
// on Windows, so that the frame sees the same bytes from both systems.

#include "DiscoveredNodes.h"
#include "HidListing.h"
#include "HidrawCalls.h"
#include "HidrawNodes.h"
#include "PaddedHidInterface.h"

#include <cerrno>
#include <memory>

// The errors this interface reports of replies the kernel passes on without looking at them.
inline constexpr int kShortTransferError = EPROTO;  // fewer bytes than the report's length
inline constexpr int kWrongReportError = EBADMSG;   // byte 0 is not the report id asked for

class LinuxHidInterface final : public PaddedHidInterface {
public:
    // Takes `fd`, open on node.devicePath. `calls` must outlive the interface.
    LinuxHidInterface(HidrawCalls& calls, int fd, HidrawNode node);
    ~LinuxHidInterface() override;
    LinuxHidInterface(const LinuxHidInterface&) = delete;
    LinuxHidInterface& operator=(const LinuxHidInterface&) = delete;

    std::optional<uint16_t> VendorId() override;
    // The frame's collection when the node holds it at the top level, else its first (CollectionForDiscovery).
    std::optional<HidUsage> TopLevelUsage() override;
    std::u16string Path() const override;  // the node's, under the /dev root

    // Opens a node as discovery opens it, for reading and writing: a file descriptor, or -errno.
    static int Open(HidrawCalls& calls, const std::string& path);
    // What discovery sees of a node: the usage of CollectionForDiscovery and its report 10's feature
    // length; nullopt when the descriptor could not be parsed or holds no collection.
    static std::optional<HidCapabilities> Capabilities(const HidrawNode& node);

private:
    SystemError SendFeatureBuffer(uint8_t* buffer, size_t length) override;
    SystemError ReadFeatureBuffer(uint8_t* buffer, size_t length) override;
    // A hidraw feature ioctl cannot be cut short; the kernel's USB HID driver ends it after its own
    // control-transfer timeout (5 s). Abandon still fails every later call at once.
    void CancelCallInFlight() override {}

    HidrawCalls& m_calls;
    const int m_fd;
    const HidrawNode m_node;
    // Who the node is, for the frame's lock, while it is open here; none when sysfs did not tell.
    const std::unique_ptr<DiscoveredNode> m_discovered;
};
