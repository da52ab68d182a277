// Who a hidraw node is: the ids of the device behind it and the node's device number. Sysfs tells them
// of the node it lists, the opened node tells them of itself; a node whose two accounts differ is not
// the device that was listed (a device's name that forges sysfs's lines, or a node handed to another
// device between the listing and the open).
#pragma once

#include <cstdint>
#include <optional>

// HID_ID=0003:00001FF7:00000C30: bus, vendor, product.
struct HidIds {
    uint16_t bus = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    friend bool operator==(const HidIds&, const HidIds&) = default;
};

struct NodeIdentity {
    HidIds ids;
    uint64_t deviceNumber = 0;  // st_rdev: major and minor
    friend bool operator==(const NodeIdentity&, const NodeIdentity&) = default;
};
