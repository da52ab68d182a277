#pragma once
// The demo's stand-in for a finger on the frame: the left mouse button (or a touch of the screen) held
// down. Each platform's demo follows it its own way; the frame captures a point while it is held.

#include "SimulatedFrame.h"

#include <memory>

// Called once, as the demo's frame is made, when the demo's settings ask for touches.
void FollowDemoFinger(std::shared_ptr<SimulatedFrame> frame);
