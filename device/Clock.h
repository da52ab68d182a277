// The exchanges' only notion of time: a blocking pause on the calling thread.
// Real threads pause with SleepClock.h; the tests use sim/VirtualClock.h.
#pragma once

class Clock {
public:
    virtual ~Clock() = default;
    virtual void Pause(unsigned milliseconds) = 0;
};
