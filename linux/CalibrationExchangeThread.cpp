#include "CalibrationExchangeThread.h"

#include "CalibrationExchange.h"
#include "LinkedExchanges.h"
#include "SleepClock.h"

#include <cstdlib>

namespace {

// The exchange running now, for a program that ends by exit() from inside a library, or by quick_exit()
// when its display is lost (DisplayLoss): the frame still gets its exit command.
std::atomic<CalibrationExchangeThread*> g_running{nullptr};

void EndRunningExchange() {
    if (CalibrationExchangeThread* running = g_running.load()) running->EndWithExitCommand();
}

}  // namespace

CalibrationExchangeThread::CalibrationExchangeThread(DeviceLink& link) : m_link(link), m_nextTarget(kFirstPoint) {
    static const bool registered = std::atexit(EndRunningExchange) == 0 && std::at_quick_exit(EndRunningExchange) == 0;
    (void)registered;
    g_running = this;
    m_thread = std::thread([this] {
        SleepClock clock;
        RunCalibrationSequence(m_link, clock, m_abort, [this](int nextTarget) {
            if (nextTarget == kFirstPoint + kPointCount) m_completed = true;
            m_nextTarget = nextTarget;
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
