#pragma once
// The frame's lock on Linux: flock on the frame's hidraw node itself. Every program that may talk to the
// frame can open its node (the udev rule gives it to the user at the seat), nobody else can hold the
// lock, and the kernel lets go of it when its holder ends, however it ends. Within one process the lock
// belongs to a thread, which may take it again, as a Windows mutex does: the locks made for one node in
// one process share one holder.
//
// The lock's own descriptor is open only while the lock is held, and a second open of a node that the
// program's session already has open does not reach the device (only the first open does).
//
// The lock checks the node it opens as discovery does (OpenedNodeCheck.h), against who the node was when
// this process's discovery opened it (DiscoveredNodes.h), while that interface is open: a node that is
// another device by now (the frame went, and its name went to another device) is not the frame's.

#include "FrameLock.h"
#include "HidrawCalls.h"
#include "HidrawNodes.h"

#include <functional>
#include <memory>
#include <string>

// The lock of the frame whose node is at `path` (/dev/hidrawN). A node that cannot be opened (the frame
// is gone) has nothing to lock between programs: taking it then only keeps this process's threads apart.
// A node that, opened, is not the device this process's discovery found there is no longer the frame's:
// nothing to lock between programs either. For a node this process has not open from a discovery, the
// device is the one sysfs lists under the node's name as the lock is made.
std::unique_ptr<FrameLock> OpenSystemFrameLock(const std::u16string& path);
// The same on the nodes under `roots`, each opened node asked who it is through `calls`, which must
// outlive the lock.
std::unique_ptr<FrameLock> OpenHidrawFrameLock(const std::u16string& path, const HidrawRoots& roots,
                                               HidrawCalls& calls);

// Whether the node open on `fd` at `path` is the frame's node.
using FrameNodeCheck = std::function<bool(int fd, const std::string& path)>;
// The same lock with its check handed in, for tests whose nodes are files.
std::unique_ptr<FrameLock> OpenNodeFrameLock(const std::u16string& path, FrameNodeCheck isFrameNode);
