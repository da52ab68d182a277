/*
 * Keeps one process-wide record, under a mutex, of the identity each living DiscoveredNode was
 * given: the constructor adds an entry, the destructor removes it, and DiscoveredIdentity copies
 * out the latest for a path.
 */
#include "DiscoveredNodes.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Record {
    std::mutex mutex;
    // Per path, the openings that exist, the latest last.
    std::map<std::string, std::vector<std::pair<const DiscoveredNode*, NodeIdentity>>> openings;
};

// Never destroyed: a worker thread may still take a lock while the process ends.
Record& TheRecord() {
    static Record* const record = new Record;
    return *record;
}

}  // namespace

DiscoveredNode::DiscoveredNode(std::string path, const NodeIdentity& identity) : m_path(std::move(path)) {
    Record& record = TheRecord();
    std::lock_guard guard(record.mutex);
    record.openings[m_path].emplace_back(this, identity);
}

DiscoveredNode::~DiscoveredNode() {
    Record& record = TheRecord();
    std::lock_guard guard(record.mutex);
    auto& openings = record.openings[m_path];
    // Erased by address, since openings of one path may end in any order; the latest of those left
    // then answers.
    std::erase_if(openings, [this](const auto& opening) { return opening.first == this; });
    if (openings.empty()) record.openings.erase(m_path);
}

std::optional<NodeIdentity> DiscoveredIdentity(const std::string& path) {
    Record& record = TheRecord();
    std::lock_guard guard(record.mutex);
    const auto found = record.openings.find(path);
    if (found == record.openings.end()) return std::nullopt;
    // The destructor erases a path along with its last opening, so a list found here is not empty.
    return found->second.back().second;
}
