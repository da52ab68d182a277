/*
 * Compares an opened node with what sysfs said of it and returns the difference as text, empty
 * when there is none. IdentityMismatch asks the open descriptor itself for ids and device number;
 * OpenedNodeMismatch does that first, then reads sysfs again and compares the fresh account with
 * the listed one.
 */
#include "OpenedNodeCheck.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

std::string IdsText(const HidIds& ids) {
    char text[48];
    // The longest text is 35 characters, as %04X prints four digits for any 16-bit value, so it
    // fits with its terminator.
    std::snprintf(text, sizeof text, "vendor %04X, product %04X, bus %04X", static_cast<unsigned>(ids.vendorId),
                  static_cast<unsigned>(ids.productId), static_cast<unsigned>(ids.bus));
    return text;
}

// What sysfs tells differently of a node now than in `before`, as "name, report descriptor"; empty when
// nothing.
std::string ChangedParts(const HidrawNode& before, const HidrawNode& now) {
    std::vector<const char*> parts;
    if (now.uevent.ids != before.uevent.ids) parts.push_back("ids");
    if (now.uevent.name != before.uevent.name) parts.push_back("name");
    if (now.uevent.phys != before.uevent.phys) parts.push_back("place");
    if (now.deviceNumber != before.deviceNumber) parts.push_back("device number");
    if (now.descriptor != before.descriptor) parts.push_back("report descriptor");
    std::string text;
    for (const char* part : parts) text += (text.empty() ? "" : ", ") + std::string(part);
    return text;
}

}  // namespace

std::string IdentityMismatch(HidrawCalls& calls, int fd, const std::optional<NodeIdentity>& expected) {
    // An unknown identity counts as a mismatch, so callers turn such a node away instead of using
    // it unchecked.
    if (!expected) return "sysfs tells no ids or no device number of the node";
    NodeIdentity opened;
    if (const int error = calls.Identify(fd, opened); error < 0)
        return "the opened node cannot tell who it is (errno " + std::to_string(-error) + ")";
    if (opened.ids != expected->ids) return "the opened node is " + IdsText(opened.ids) + ", not the listed device";
    // Reached only with equal ids, which two units of one model share; the device number still
    // tells their nodes apart.
    if (opened.deviceNumber != expected->deviceNumber) return "the opened node is another device than the listed one";
    return {};
}

std::string OpenedNodeMismatch(const HidrawRoots& roots, HidrawCalls& calls, int fd, const HidrawNode& listed) {
    if (std::string mismatch = IdentityMismatch(calls, fd, listed.ListedIdentity()); !mismatch.empty()) return mismatch;
    const std::string name = std::filesystem::path(listed.devicePath).filename().string();
    // Read after the open on purpose: an account from before it could not show a change in
    // between.
    const std::string changed = ChangedParts(listed, ReadHidrawNode(roots, name));
    if (!changed.empty())
        return "sysfs tells of the node another " + changed + " than the listing did: another device took it";
    return {};
}
