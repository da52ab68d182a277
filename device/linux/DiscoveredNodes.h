// Who each node was when this process's discovery opened it and took it for the device sysfs listed. The
// frame's lock compares the node it opens with that: sysfs's entry under the node's name tells of
// whichever device has the name by the time the lock is taken.
#pragma once

#include "NodeIdentity.h"

#include <optional>
#include <string>

// Any thread; the last one remembered for a path stands.
void RememberDiscoveredNode(const std::string& path, const NodeIdentity& identity);
// nullopt when no discovery of this process took a node at `path`.
std::optional<NodeIdentity> DiscoveredNode(const std::string& path);
