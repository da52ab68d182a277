// The check of an opened hidraw node against sysfs's account of it, before the first report: discovery,
// the listing and the frame's lock all ask it of the node they open.
#pragma once

#include "HidrawCalls.h"
#include "NodeIdentity.h"

#include <optional>
#include <string>

// Why the node open on `fd` is not the device sysfs lists (`listed`): other ids, another device number,
// or either unknown. Empty when it is.
std::string IdentityMismatch(HidrawCalls& calls, int fd, const std::optional<NodeIdentity>& listed);
