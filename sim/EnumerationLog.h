// The order in which a simulated enumeration opened, skipped and closed interfaces:
// "open <label>", "skip <label>" (could not be opened), "close <label>". Thread-safe: an interface may be
// closed on another thread than the one that opened it.
#pragma once

#include <mutex>
#include <string>
#include <vector>

class EnumerationLog {
public:
    void Add(std::string entry) {
        std::lock_guard guard(m_mutex);
        m_entries.push_back(std::move(entry));
    }

    std::vector<std::string> Entries() const {
        std::lock_guard guard(m_mutex);
        return m_entries;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};
