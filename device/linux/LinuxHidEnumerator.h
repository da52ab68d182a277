#pragma once
// Walks the hidraw nodes in the order of their numbers and opens each for reading and writing, as
// discovery needs them. The nodes are read from sysfs once, when the enumerator is made, as the
// platform's device list is made once for one discovery.

#include "HidInterface.h"
#include "HidrawCalls.h"
#include "HidrawNodes.h"

#include <vector>

class LinuxHidEnumerator final : public HidEnumerator {
public:
    // `calls` must outlive the enumerator and every interface it opens.
    LinuxHidEnumerator(const HidrawRoots& roots, HidrawCalls& calls);

    // A node that cannot be opened (another user's keyboard, a node the udev rule does not cover) is
    // passed by, and so is one that is not the device sysfs listed (OpenedNodeMismatch).
    std::unique_ptr<HidInterface> OpenNext() override;

private:
    const HidrawRoots m_roots;
    HidrawCalls& m_calls;
    std::vector<HidrawNode> m_nodes;
    size_t m_next = 0;
};
