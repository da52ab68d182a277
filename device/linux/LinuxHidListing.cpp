#include "LinuxHidListing.h"

#include "ErrnoError.h"
#include "LinuxHidInterface.h"
#include "OpenedNodeCheck.h"

HidInterfaceListing DescribeHidrawNodes(const HidrawRoots& roots, HidrawCalls& calls) {
    HidInterfaceListing listing;
    for (const HidrawNode& node : ReadHidrawNodes(roots)) {
        HidInterfaceDescription description;
        // Node paths are the kernel's ASCII names under the /dev root.
        description.path.assign(node.devicePath.begin(), node.devicePath.end());
        // Sysfs tells the ids and collections of a node that cannot be opened as well.
        if (const std::optional<HidIds>& ids = node.uevent.ids)
            description.attributes = HidAttributes{ids->vendorId, ids->productId, 0};
        description.capabilities = LinuxHidInterface::Capabilities(node);
        description.node = HidNodeDescription{node.uevent.name, node.uevent.ids ? node.uevent.ids->bus : uint16_t{0},
                                              node.descriptor.topLevelCollections, node.descriptor.error};
        const int fd = LinuxHidInterface::Open(calls, node.devicePath);
        if (fd < 0) {
            description.openError = ErrnoError(-fd);
        } else {
            // Without ids from sysfs there is nothing to compare: such a node is passed by for that.
            if (node.uevent.ids) description.node->identityMismatch = OpenedNodeMismatch(roots, calls, fd, node);
            calls.Close(fd);
        }
        listing.push_back(std::move(description));
    }
    return listing;
}
