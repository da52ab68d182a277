#include "DiscoveredNodes.h"

#include <map>
#include <mutex>

namespace {

struct Record {
    std::mutex mutex;
    std::map<std::string, NodeIdentity> identities;
};

// Never destroyed: a worker thread may still take a lock while the process ends.
Record& TheRecord() {
    static Record* const record = new Record;
    return *record;
}

}  // namespace

void RememberDiscoveredNode(const std::string& path, const NodeIdentity& identity) {
    Record& record = TheRecord();
    std::lock_guard guard(record.mutex);
    record.identities[path] = identity;
}

std::optional<NodeIdentity> DiscoveredNode(const std::string& path) {
    Record& record = TheRecord();
    std::lock_guard guard(record.mutex);
    const auto found = record.identities.find(path);
    if (found == record.identities.end()) return std::nullopt;
    return found->second;
}
