// An opened HID interface as the program sees it, and the enumeration of the present ones.
// The Win32 backend implements these over SetupAPI and hid.dll, the Linux backend over sysfs and hidraw;
// the simulated frame (sim/) implements them for the tests and the demo.
#pragma once

#include "SystemError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The usage of an interface's top-level collection, as its HID capabilities report it.
struct HidUsage {
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    friend bool operator==(const HidUsage&, const HidUsage&) = default;
};

class HidInterface {
public:
    virtual ~HidInterface() = default;  // the destructor closes the interface

    // The USB vendor id of the HID attributes; nullopt when the attributes cannot be read.
    virtual std::optional<uint16_t> VendorId() = 0;
    // Usage page and usage of the top-level collection; nullopt when there is no preparsed data. Of a
    // Linux node, which holds all the top-level collections of its USB interface, the one discovery
    // tests (CollectionForDiscovery); nullopt when its report descriptor cannot be parsed.
    virtual std::optional<HidUsage> TopLevelUsage() = 0;
    // Sends a feature report; byte 0 of the report is the report id. The exchanges never look at the
    // outcome: only a trace shows it.
    virtual SystemError SetFeature(const uint8_t* report, size_t length) = 0;
    // Reads the feature report whose id is in buffer[0] into the buffer, report id included. A failed
    // read leaves the buffer unchanged.
    virtual SystemError GetFeature(uint8_t* buffer, size_t length) = 0;
    // The feature report length the collection declares (report id included), known once TopLevelUsage
    // has read the capabilities; 0 while unknown, or where feature calls are not padded to it.
    virtual size_t DeclaredFeatureLength() const { return 0; }
    // The device path the system lists the interface under; empty where there is none.
    virtual std::u16string Path() const { return {}; }
    // The program is leaving a frame that stopped answering: the feature call in flight ends as soon as
    // the system lets it, and every later one fails at once. The one member another thread may call while
    // the owner is inside a call.
    virtual void Abandon() = 0;
};

class HidEnumerator {
public:
    virtual ~HidEnumerator() = default;

    // The next present HID interface in platform order, opened for reading and writing with sharing.
    // An interface that cannot be opened is skipped by the enumerator itself. nullptr when none is left.
    virtual std::unique_ptr<HidInterface> OpenNext() = 0;
};
