// What discovery makes of each interface of a listing: the same tests (IsAcceptedVendorId, then
// kFrameCollection) in the same order, and the first frame wins.
#pragma once

#include "HidListing.h"

#include <vector>

enum class InterfaceVerdict {
    Frame,            // the interface discovery chooses
    FrameNotUsed,     // passes the tests, but an earlier interface is chosen
    OtherVendor,      // its vendor id is not accepted
    OtherCollection,  // accepted vendor, another top-level collection
    NotOpened,        // cannot be opened: discovery passes it by
    NoAttributes,     // opened, but its attributes cannot be read
    NotListedNode,    // a Linux node that, opened, is not the device sysfs lists: discovery passes it by
    NoCapabilities,   // accepted vendor, but its capabilities cannot be read
};

// One verdict per entry, in the listing's order.
std::vector<InterfaceVerdict> JudgeInterfaces(const HidInterfaceListing& listing);
