// On Windows the demo polls the left mouse button, wherever the pointer is: the calibration window has
// no input handling of its own to hook into.

#include "DemoFinger.h"

#include <windows.h>
#include <chrono>
#include <thread>

namespace {
constexpr std::chrono::milliseconds kMousePollInterval{20};
}

void FollowDemoFinger(std::shared_ptr<SimulatedFrame> frame) {
    std::thread([frame] {
        for (;;) {
            const bool held = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
            frame->ChangeSettings([held](FrameSettings& s) { s.touched = held; });
            std::this_thread::sleep_for(kMousePollInterval);
        }
    }).detach();
}
