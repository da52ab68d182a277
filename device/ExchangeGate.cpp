/*
 * Three ways of entering share one wait loop and differ only in what ends the wait. One mutex
 * guards the held flag and the ticket queue, and a waiter enters when the gate is free and its
 * ticket is in front. Each successful entry must be matched by one Leave.
 */
#include "ExchangeGate.h"

#include <algorithm>

bool ExchangeGate::Enter(const std::atomic<bool>& stop, std::chrono::milliseconds slice) {
    return EnterInTurn(GiveUp{&stop, slice, std::nullopt});
}

void ExchangeGate::Enter() { EnterInTurn(GiveUp{}); }

bool ExchangeGate::EnterBefore(std::chrono::steady_clock::time_point deadline) {
    return EnterInTurn(GiveUp{nullptr, {}, deadline});
}

bool ExchangeGate::EnterInTurn(const GiveUp& giveUp) {
    std::unique_lock lock(m_mutex);
    // A free gate with a queue is not taken: the newcomer would overtake a waiter already woken
    // but not yet running.
    if (!m_held && m_queue.empty()) {
        m_held = true;
        return true;
    }
    const uint64_t ticket = m_nextTicket++;
    m_queue.push_back(ticket);
    while (m_held || m_queue.front() != ticket) {
        // Reached only while the turn has not come, so a waiter whose turn arrives together with
        // the stop or deadline still enters.
        const bool stopped = giveUp.stop && giveUp.stop->load();
        const bool late = giveUp.deadline && std::chrono::steady_clock::now() >= *giveUp.deadline;
        if (stopped || late) {
            m_queue.erase(std::find(m_queue.begin(), m_queue.end(), ticket));
            lock.unlock();
            m_turnChanged.notify_all();  // the next waiter may be first now
            return false;
        }
        if (giveUp.stop)
            m_turnChanged.wait_for(lock, giveUp.slice);  // the flag is set without a notification: poll it
        else if (giveUp.deadline)
            m_turnChanged.wait_until(lock, *giveUp.deadline);
        else
            m_turnChanged.wait(lock);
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
