// The hidraw nodes as sysfs describes them: for each /sys/class/hidraw/hidrawN, the ids and name of
// its HID device (device/uevent) and its report descriptor (device/report_descriptor). Nothing is
// opened. Both roots are parameters, so that tests can point them at a folder.
#pragma once

#include "NodeIdentity.h"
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

struct HidUevent {
    std::optional<HidIds> ids;  // nullopt: no HID_ID, or one that does not read as ids
    std::string name;           // HID_NAME
    std::string phys;           // HID_PHYS, often empty
    friend bool operator==(const HidUevent&, const HidUevent&) = default;
};

// Each key's first line: the kernel writes HID_ID before HID_NAME, whose value is the device's own
// string and may hold line ends and forged lines after it.
HidUevent ParseHidUevent(std::string_view text);

struct HidrawNode {
    std::string devicePath;  // <dev>/hidrawN
    HidUevent uevent;
    ReportDescriptor descriptor;           // its error tells when the descriptor could not be read
    std::optional<uint64_t> deviceNumber;  // of the node's `dev` file, major:minor; nullopt when unreadable

    // Who sysfs says the node is; nullopt when it does not tell its ids or device number.
    std::optional<NodeIdentity> ListedIdentity() const;
    friend bool operator==(const HidrawNode&, const HidrawNode&) = default;
};

// The node named `name` (hidraw3) as sysfs describes it now.
HidrawNode ReadHidrawNode(const HidrawRoots& roots, const std::string& name);

// Every node sysfs lists, in the order of their numbers (hidraw2 before hidraw10). None when the
// class folder is missing (no hidraw support, or no HID device yet).
std::vector<HidrawNode> ReadHidrawNodes(const HidrawRoots& roots);
