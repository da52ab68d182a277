#pragma once
// Hands the targets from a calibration thread to its window. The window may end at any moment (Escape, the
// close command, the finish), and the thread must then neither touch it nor go on talking to the frame.

#include <atomic>
#include <mutex>

class CCalibDialog;

class TargetRelay {
public:
    explicit TargetRelay(CCalibDialog& window) : m_window(&window) {}

    // Ends this calibration's exchange at its next look. Each calibration has a flag of its own, so that
    // a new window opened at once cannot clear the flag of an exchange that has not yet seen it.
    std::atomic<bool> m_bAbort{false};

    // On the calibration thread: shows the next target, while the window still exists.
    void AdvanceTarget(int nextTarget);
    // On the user-interface thread, as the window goes: aborts the exchange and forgets the window.
    void Detach();

private:
    std::mutex m_mutex;  // held only for a store and a non-blocking repaint request
    CCalibDialog* m_window;
};
