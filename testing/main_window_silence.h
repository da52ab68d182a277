#pragma once
// The demo's main window watched for silence (SilenceWatch) through what once held its thread for seconds:
// a button's discovery that finds no frame, with the failure box and the waits around it, and Escape while
// a feature call is stalled. Each returns the longest the window left a probe unanswered, and throws
// HarnessError when the program does not get through the steps.

#include "demo_session.h"

#include <chrono>

namespace e2e {

// With the frame found and its connect probe over: pulls the cable, clicks Reset, closes the failure box
// and waits out the wait after it.
std::chrono::milliseconds SilenceThroughFailedDiscovery(const DemoSession& demo);

// A session whose frame's calls stall (kStalledCall): presses Escape while the connect probe's call is
// stalled, and waits for the program's end.
std::chrono::milliseconds SilenceThroughStalledEscape(const DemoSession& demo);

}  // namespace e2e
