#pragma once
// The exchanges' pauses on a real thread, on either system (MinGW's standard library ends in Sleep, in
// the whole milliseconds the exchanges count in).

#include "Clock.h"

#include <chrono>
#include <thread>

class SleepClock final : public Clock {
public:
    void Pause(unsigned milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};
