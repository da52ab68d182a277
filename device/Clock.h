// The exchanges' only notion of time: a blocking pause on the calling thread.
// Win32 implements it with Sleep; the tests use sim/VirtualClock.h.
#pragma once

class Clock {
public:
    virtual ~Clock() = default;
    virtual void Pause(unsigned milliseconds) = 0;
};
