// The report descriptor of a frame like the one the tool is for, as a Linux node gives it whole: a
// mouse, a multitouch screen (TouchDigitizer.h) and the vendor collection with the feature report 10 (24 bytes, report id
// included), each a top-level collection. The simulated frame declares the same collections
// (SimulatedFrame::DefaultCollections); the kernel test's frame hands these bytes to the kernel, and
// the fake sysfs trees of the tests hold them.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> FrameReportDescriptor();
// A frame whose vendor collection stands alone in its descriptor, with no mouse or touch collection.
std::vector<uint8_t> VendorOnlyReportDescriptor();
