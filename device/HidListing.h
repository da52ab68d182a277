// What a listing of the system's HID interfaces tells about each one, for diagnosis: every interface
// the platform lists, in its order, whether or not discovery could use it. Each backend lists its own
// (HidBackend.h); discovery itself never uses a listing.
#pragma once

#include "HidInterface.h"
#include "ReportDescriptor.h"
#include "SystemError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The HID attributes of an interface.
struct HidAttributes {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t versionNumber = 0;
    friend bool operator==(const HidAttributes&, const HidAttributes&) = default;
};

// The top-level collection and its report lengths (report id included), as the capabilities give them.
struct HidCapabilities {
    HidUsage usage;
    uint16_t inputReportLength = 0;
    uint16_t outputReportLength = 0;
    uint16_t featureReportLength = 0;
    friend bool operator==(const HidCapabilities&, const HidCapabilities&) = default;
};

// What a Linux hidraw node tells beyond its ids. One node stands for a whole USB interface and holds
// all of its top-level collections; capabilities then describe the one discovery tests
// (CollectionForDiscovery), with its report 10's feature length.
struct HidNodeDescription {
    std::string name;  // the device's name (HID_NAME)
    uint16_t bus = 0;  // 3: USB
    std::vector<HidCollection> collections;
    std::string descriptorError;  // why the report descriptor could not be read or parsed; empty when it was
    // Why the opened node is not the device sysfs lists; empty when it is, or was not opened.
    std::string identityMismatch = {};
    friend bool operator==(const HidNodeDescription&, const HidNodeDescription&) = default;
};

struct HidInterfaceDescription {
    std::u16string path;                                    // the device path, as the system gives it
    SystemError openError;                                  // OK: opened as discovery opens it; else the system's error
    std::optional<HidAttributes> attributes;                // nullopt: not opened (Windows), or cannot be read
    std::optional<HidCapabilities> capabilities;            // nullopt: not opened (Windows), or none readable
    std::optional<HidNodeDescription> node = std::nullopt;  // a Linux hidraw node; nullopt on Windows
    // The product string the device reports (Windows); nullopt when not opened or it tells none.
    std::optional<std::u16string> product = std::nullopt;
    friend bool operator==(const HidInterfaceDescription&, const HidInterfaceDescription&) = default;
};

using HidInterfaceListing = std::vector<HidInterfaceDescription>;
