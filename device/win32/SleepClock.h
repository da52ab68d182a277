#pragma once
// The exchanges' pauses on a real Windows thread.

#include "Clock.h"

#include <windows.h>

class SleepClock final : public Clock {
public:
    void Pause(unsigned milliseconds) override { ::Sleep(milliseconds); }
};
