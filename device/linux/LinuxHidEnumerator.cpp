/*
 * Turns the listed nodes into open interfaces one call at a time, checking each before handing it
 * out.
 */
#include "LinuxHidEnumerator.h"

#include "LinuxHidInterface.h"
#include "OpenedNodeCheck.h"

LinuxHidEnumerator::LinuxHidEnumerator(const HidrawRoots& roots, HidrawCalls& calls)
    : m_roots(roots), m_calls(calls), m_nodes(ReadHidrawNodes(roots)) {}

std::unique_ptr<HidInterface> LinuxHidEnumerator::OpenNext() {
    while (m_next < m_nodes.size()) {
        // The index moves on before the open, so a node that is passed by is not tried again, nor
        // one moved from below.
        HidrawNode& node = m_nodes[m_next++];
        const int fd = LinuxHidInterface::Open(m_calls, node.devicePath);
        if (fd < 0) continue;
        if (!OpenedNodeMismatch(m_roots, m_calls, fd, node).empty()) {
            m_calls.Close(fd);
            continue;
        }
        return std::make_unique<LinuxHidInterface>(m_calls, fd, std::move(node));
    }
    return nullptr;
}
