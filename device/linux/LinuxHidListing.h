#pragma once
// The hidraw nodes described one by one for diagnosis: what sysfs tells of each, and whether it can be
// opened as discovery opens it (it is closed again before the next).

#include "HidListing.h"
#include "HidrawCalls.h"
#include "HidrawNodes.h"

HidInterfaceListing DescribeHidrawNodes(const HidrawRoots& roots, HidrawCalls& calls);
