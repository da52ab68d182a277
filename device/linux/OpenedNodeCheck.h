// The check of an opened hidraw node against sysfs's account of it, before the first report: discovery,
// the listing and the frame's lock all ask it of the node they open.
#pragma once

#include "HidrawCalls.h"
#include "HidrawNodes.h"
#include "NodeIdentity.h"

#include <optional>
#include <string>

// Why the node open on `fd` is not the device `expected` names: other ids, another device number, or
// either unknown. Empty when it is.
std::string IdentityMismatch(HidrawCalls& calls, int fd, const std::optional<NodeIdentity>& expected);

// Why the node open on `fd` is not `listed`, the node as a listing read it from sysfs under `roots`
// before the open: the opened node's own ids and device number are not the listing's (IdentityMismatch),
// or sysfs, read again now, tells other ids, name, place, device number or report descriptor of the node.
// An open node keeps its minor, so that second account is of the device open on `fd`: a difference means
// another device took the node between the listing and the open (the frame replugged, a second unit of
// the model, another interface of the same USB device), whose usage and report lengths are not the
// listed ones. Empty when it is the listed node.
std::string OpenedNodeMismatch(const HidrawRoots& roots, HidrawCalls& calls, int fd, const HidrawNode& listed);
