#include "OpenedNodeCheck.h"

#include <cstdio>

namespace {

std::string IdsText(const HidIds& ids) {
    char text[48];
    std::snprintf(text, sizeof text, "vendor %04X, product %04X, bus %04X", static_cast<unsigned>(ids.vendorId),
                  static_cast<unsigned>(ids.productId), static_cast<unsigned>(ids.bus));
    return text;
}

}  // namespace

std::string IdentityMismatch(HidrawCalls& calls, int fd, const std::optional<NodeIdentity>& listed) {
    if (!listed) return "sysfs tells no ids or no device number of the node";
    NodeIdentity opened;
    if (const int error = calls.Identify(fd, opened); error < 0)
        return "the opened node cannot tell who it is (errno " + std::to_string(-error) + ")";
    if (opened.ids != listed->ids) return "the opened node is " + IdsText(opened.ids) + ", not the listed device";
    if (opened.deviceNumber != listed->deviceNumber) return "the opened node is another device than the listed one";
    return {};
}
