#include "SimulatedEnumerator.h"

#include <cstdio>
#include <utility>

SimulatedEnumerator::SimulatedEnumerator(std::shared_ptr<EnumerationLog> log) : m_log(std::move(log)) {}

SimulatedEnumerator& SimulatedEnumerator::AddForeign(ForeignInterface foreign)
{
    m_entries.push_back(Entry{nullptr, {}, std::move(foreign)});
    return *this;
}

SimulatedEnumerator& SimulatedEnumerator::AddFrame(std::shared_ptr<SimulatedFrame> frame, const std::string& label)
{
    for (const SimulatedFrame::Collection& collection : frame->Collections()) {
        ForeignInterface name{CollectionLabel(label, collection.usage), std::nullopt, std::nullopt, true};
        m_entries.push_back(Entry{frame, collection, std::move(name)});
    }
    return *this;
}

std::string SimulatedEnumerator::CollectionLabel(const std::string& frameLabel, const HidUsage& usage)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X/%04X", static_cast<unsigned>(usage.usagePage),
                  static_cast<unsigned>(usage.usage));
    return frameLabel + ':' + text;
}

std::unique_ptr<HidInterface> SimulatedEnumerator::OpenNext()
{
    while (m_next < m_entries.size()) {
        const Entry& entry = m_entries[m_next++];
        if (!entry.frame) {
            if (!entry.foreign.openable) {
                m_log->Add("skip " + entry.foreign.label);
                continue;
            }
            return std::make_unique<SimulatedInterface>(entry.foreign, m_log);
        }
        if (!entry.frame->IsPlugged())
            continue;  // not present: not listed at all
        if (!entry.collection.openable) {
            m_log->Add("skip " + entry.foreign.label);
            continue;
        }
        std::optional<SimulatedFrame::Connection> connection = entry.frame->Connect(entry.collection.usage);
        if (!connection)
            continue;  // unplugged meanwhile
        return std::make_unique<SimulatedInterface>(entry.frame, *connection, entry.collection.usage,
                                                    entry.foreign.label, m_log);
    }
    return nullptr;
}
