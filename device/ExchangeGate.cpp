#include "ExchangeGate.h"

#include <algorithm>

bool ExchangeGate::Enter(const std::atomic<bool>& stop, std::chrono::milliseconds slice) {
    return EnterInTurn(&stop, slice);
}

void ExchangeGate::Enter() { EnterInTurn(nullptr, {}); }

bool ExchangeGate::EnterInTurn(const std::atomic<bool>* stop, std::chrono::milliseconds slice) {
    std::unique_lock lock(m_mutex);
    if (!m_held && m_queue.empty()) {
        m_held = true;
        return true;
    }
    const uint64_t ticket = m_nextTicket++;
    m_queue.push_back(ticket);
    while (m_held || m_queue.front() != ticket) {
        if (!stop) {
            m_turnChanged.wait(lock);
            continue;
        }
        if (stop->load()) {
            m_queue.erase(std::find(m_queue.begin(), m_queue.end(), ticket));
            lock.unlock();
            m_turnChanged.notify_all();  // the next waiter may be first now
            return false;
        }
        m_turnChanged.wait_for(lock, slice);  // the flag is set without a notification: poll it
    }
    m_queue.pop_front();
    m_held = true;
    return true;
}

void ExchangeGate::Leave() {
    {
        std::lock_guard guard(m_mutex);
        m_held = false;
    }
    // Every waiter looks whether it is first; only that one enters.
    m_turnChanged.notify_all();
}

size_t ExchangeGate::Waiting() const {
    std::lock_guard guard(m_mutex);
    return m_queue.size();
}
