#pragma once
// The calibration's point exchange on a thread of its own. It never touches the window: each point the
// frame acknowledges is posted to the screen's event queue as an event of its own type, the next target
// number in its code. The exchange sends the exit command itself after the fourth point; ended before
// that, on any way out, the program's exit included, it is sent then.

#include "DeviceLink.h"

#include <SDL.h>
#include <atomic>
#include <mutex>
#include <thread>

class CalibrationExchangeThread {
public:
    // Starts the exchange on `link`. `advanceEvent` is a type from SDL_RegisterEvents.
    CalibrationExchangeThread(DeviceLink& link, uint32_t advanceEvent);
    // Ends the exchange with the exit command if that has not been done.
    ~CalibrationExchangeThread();
    CalibrationExchangeThread(const CalibrationExchangeThread&) = delete;
    CalibrationExchangeThread& operator=(const CalibrationExchangeThread&) = delete;

    // Stops the exchange and waits for it. Unless it had sent the exit command after the fourth point, the
    // command is sent then, sealing the link: the exchange has ended before the first exit report goes out,
    // so those reports are the last the frame hears. Once; later calls return at once.
    void EndWithExitCommand();

private:
    DeviceLink& m_link;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_completed{false};  // the exchange sent the exit command after the fourth point
    std::once_flag m_ended;
    std::thread m_thread;
};
