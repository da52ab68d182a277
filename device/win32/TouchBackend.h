// Where a Windows program hears the frame's touch reports: raw input in the programs of the real frame
// (RawTouchBackend.cpp), the simulated frame in the demo builds (sim/demo/win32). Each program links
// exactly one. A source belongs to the thread that opens it, which must pump its messages: the reports
// come as messages to that thread's window.
#pragma once

#include "TouchFeed.h"

#include <memory>
#include <string>

class TouchSource {
public:
    virtual ~TouchSource() = default;  // stops listening
    virtual bool Listening() const = 0;
};

// Listens for the touch screen of the frame whose HID interface discovery found at `framePath`; tells the
// feed what it found, or why it found nothing, before it returns.
std::unique_ptr<TouchSource> OpenTouchSource(const std::u16string& framePath, TouchFeed& feed);
