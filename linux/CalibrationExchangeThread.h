#pragma once
// The calibration's point exchange on a thread of its own. It never touches the window, nor SDL at all
// (on X11 an SDL call writes to the X server, and Xlib ends the program from whichever thread finds that
// server gone): each point the frame acknowledges moves the next target number, which the screen reads.
// The exchange sends the exit command itself after the fourth point; ended before that, on any way out,
// the program's exit included, it is sent then.

#include "DeviceLink.h"

#include <atomic>
#include <mutex>
#include <thread>

class CalibrationExchangeThread {
public:
    // Starts the exchange on `link`.
    explicit CalibrationExchangeThread(DeviceLink& link);
    // Ends the exchange with the exit command if that has not been done.
    ~CalibrationExchangeThread();
    CalibrationExchangeThread(const CalibrationExchangeThread&) = delete;
    CalibrationExchangeThread& operator=(const CalibrationExchangeThread&) = delete;

    // The target to show now: the first until the frame acknowledges it, then the one after the last point
    // acknowledged; past the fourth once all four are.
    int NextTarget() const { return m_nextTarget.load(); }

    // Stops the exchange and waits for it. Unless it had sent the exit command after the fourth point, the
    // command is sent then, sealing the link: the exchange has ended before the first exit report goes out,
    // so those reports are the last the frame hears. Once; later calls return at once.
    void EndWithExitCommand();

private:
    DeviceLink& m_link;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_completed{false};  // the exchange sent the exit command after the fourth point
    std::atomic<int> m_nextTarget;
    std::once_flag m_ended;
    std::thread m_thread;
};
