// The hidraw nodes as sysfs describes them: for each /sys/class/hidraw/hidrawN, the ids and name of
// its HID device (device/uevent) and its report descriptor (device/report_descriptor). Nothing is
// opened. Both roots are parameters, so that tests can point them at a folder.
#pragma once

#include "ReportDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HidrawRoots {
    std::filesystem::path sysfs{"/sys"};
    std::filesystem::path dev{"/dev"};
};

// HID_ID=0003:00001FF7:00000C30: bus, vendor, product.
struct HidIds {
    uint16_t bus = 0;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    friend bool operator==(const HidIds&, const HidIds&) = default;
};

struct HidUevent {
    std::optional<HidIds> ids;  // nullopt: no HID_ID, or one that does not read as ids
    std::string name;           // HID_NAME
    std::string phys;           // HID_PHYS, often empty
    friend bool operator==(const HidUevent&, const HidUevent&) = default;
};

HidUevent ParseHidUevent(std::string_view text);

struct HidrawNode {
    std::string devicePath;  // <dev>/hidrawN
    HidUevent uevent;
    ReportDescriptor descriptor;  // its error tells when the descriptor could not be read
};

// Every node sysfs lists, in the order of their numbers (hidraw2 before hidraw10). None when the
// class folder is missing (no hidraw support, or no HID device yet).
std::vector<HidrawNode> ReadHidrawNodes(const HidrawRoots& roots);
