#pragma once
// The calibration's point exchange on a thread of its own. It never touches the window: each point the
// frame acknowledges is posted to the screen's event queue as an event of its own type, the next target
// number in its code. Ending it sends the exit command, on every way out, the program's exit included.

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

    // Stops the exchange, then tells the frame the calibration is over: the exchange has ended before the
    // first exit report goes out, so those reports are the last the frame hears. Once; later calls return
    // at once.
    void EndWithExitCommand();

private:
    DeviceLink& m_link;
    std::atomic<bool> m_abort{false};
    std::once_flag m_ended;
    std::thread m_thread;
};
