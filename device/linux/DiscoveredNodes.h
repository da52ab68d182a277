// Who each node was when this process's discovery opened it and took it for the device sysfs listed, for
// as long as it stays open. The frame's lock compares the node it opens with that: sysfs's entry under the
// node's name tells of whichever device has the name by the time the lock is taken.
#pragma once

#include "NodeIdentity.h"

#include <optional>
#include <string>

// While it exists, the node at `path` counts as discovered as `identity`. Any thread.
class DiscoveredNode {
public:
    DiscoveredNode(std::string path, const NodeIdentity& identity);
    ~DiscoveredNode();
    DiscoveredNode(const DiscoveredNode&) = delete;
    DiscoveredNode& operator=(const DiscoveredNode&) = delete;

private:
    const std::string m_path;
};

// Who the node at `path` was when discovery last opened it, of the openings that still exist; nullopt
// when none does.
std::optional<NodeIdentity> DiscoveredIdentity(const std::string& path);
