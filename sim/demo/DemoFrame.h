#pragma once
// The one simulated frame of the demo program, made on first use from the demo's settings.

#include "DemoSettings.h"
#include "SimulatedFrame.h"

#include <memory>

SimulatedFrame& DemoFrame();
// The demo's settings, read once.
const DemoSettings& DemoFrameSettings();
