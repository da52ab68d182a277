#include "CalibrationExchangeThread.h"

#include "CalibrationExchange.h"
#include "LinkedExchanges.h"
#include "SleepClock.h"

#include <cstdlib>

namespace {

// The exchange running now, for a program that ends by exit() from inside a library (Xlib does when the X
// server goes away): the frame still gets its exit command.
std::atomic<CalibrationExchangeThread*> g_running{nullptr};

void EndRunningExchange() {
    if (CalibrationExchangeThread* running = g_running.load()) running->EndWithExitCommand();
}

}  // namespace

CalibrationExchangeThread::CalibrationExchangeThread(DeviceLink& link, uint32_t advanceEvent) : m_link(link) {
    static const bool registered = std::atexit(EndRunningExchange) == 0;
    (void)registered;
    g_running = this;
    m_thread = std::thread([this, advanceEvent] {
        SleepClock clock;
        RunCalibrationSequence(m_link, clock, m_abort, [this, advanceEvent](int nextTarget) {
            if (nextTarget == kFirstPoint + kPointCount) m_completed = true;
            SDL_Event event{};
            event.type = advanceEvent;
            event.user.code = nextTarget;
            SDL_PushEvent(&event);
        });
    });
}

CalibrationExchangeThread::~CalibrationExchangeThread() {
    EndWithExitCommand();
    g_running = nullptr;
}

void CalibrationExchangeThread::EndWithExitCommand() {
    std::call_once(m_ended, [this] {
        m_abort = true;
        // The exchange looks at its abort flag between passes: waiting for it to end keeps its next
        // report from following the exit command.
        if (m_thread.joinable()) m_thread.join();
        if (m_completed) return;
        SleepClock clock;
        SendExitCommandAndSeal(m_link, clock);
    });
}
