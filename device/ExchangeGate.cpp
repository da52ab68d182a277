#include "ExchangeGate.h"

bool ExchangeGate::Enter(const std::atomic<bool>& stop, std::chrono::milliseconds slice)
{
    std::unique_lock lock(m_mutex);
    while (m_held) {
        if (stop.load())
            return false;
        m_released.wait_for(lock, slice);  // the flag is set without a notification: poll it
    }
    m_held = true;
    return true;
}

void ExchangeGate::Leave()
{
    {
        std::lock_guard guard(m_mutex);
        m_held = false;
    }
    m_released.notify_one();
}
