#pragma once
// The exchanges' pauses on a real Linux thread.

#include "Clock.h"

#include <chrono>
#include <thread>

class SleepClock final : public Clock {
public:
    void Pause(unsigned milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};
