// The demo's touch reports: the simulated frame's digitizer played on a timer of a message-only window
// of the thread that opened the source, as raw input would bring a real frame's. The script repeats, the
// frame's clock running on through each round.
#pragma once

#include "TouchBackend.h"
#include "TouchStrokes.h"

#include <windows.h>
#include <cstddef>
#include <cstdint>
#include <vector>

// Two fingers put down side by side and drawn apart, then lifted; a round every kDemoTouchRoundMs.
TouchScript DemoTouchScript();
inline constexpr uint64_t kDemoTouchRoundMs = 2000;

class DemoTouchSource : public TouchSource {
public:
    DemoTouchSource(TouchScript script, TouchFeed& feed);
    ~DemoTouchSource() override;  // stops the timer and destroys the window
    DemoTouchSource(const DemoTouchSource&) = delete;
    DemoTouchSource& operator=(const DemoTouchSource&) = delete;

    bool Listening() const override { return m_timer != 0; }

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Start(uint64_t scanIntervalMs);
    void PlayDueScans();

    TouchFeed& m_feed;
    std::vector<TimedScan> m_scans;
    HWND m_window = nullptr;
    UINT_PTR m_timer = 0;
    uint64_t m_startMs = 0;  // the system's tick count at the first round's start
    uint64_t m_round = 0;
    size_t m_next = 0;  // the next scan of the round to play
};
