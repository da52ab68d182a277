// What a HID report descriptor declares, as far as finding the frame needs it: its top-level
// collections and the length of each feature report. Pure and portable: bytes in, collections out.
// Linux hands out one hidraw node per USB interface with the interface's whole descriptor, where
// Windows gives each top-level collection an interface of its own and its capabilities; this parser
// counts the collections as Windows does.
#pragma once

#include "HidInterface.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct HidFeatureReport {
    uint8_t reportId = 0;  // 0: the descriptor declares no report ids
    // Bytes on the wire, report id byte included: the Report Size x Report Count of every Feature item
    // of the report, summed and rounded up to whole bytes, plus one. As on Linux, a report id is one
    // report for the whole descriptor: items of it in another collection count too.
    size_t length = 0;
    friend bool operator==(const HidFeatureReport&, const HidFeatureReport&) = default;
};

// A collection at depth 0, of any collection type.
struct HidCollection {
    HidUsage usage;    // the first usage declared before it (usage page and usage); a range's first at its maximum
    uint8_t type = 0;  // the Collection item's data: 0 physical, 1 application, 2 logical, ...
    std::vector<HidFeatureReport> featureReports;  // declared inside it, in the order of first declaration
    friend bool operator==(const HidCollection&, const HidCollection&) = default;

    // The length of the feature report with this id, report id included; nullopt when it declares none.
    std::optional<size_t> FeatureReportLength(uint8_t reportId) const;
};

struct ReportDescriptor {
    std::vector<HidCollection> topLevelCollections;
    // Empty when the bytes parsed; otherwise why not, with the offset of the item at fault, and no
    // collections. A descriptor cut short is an error: nothing is read past its end. So is one that
    // Linux refuses, as with a report longer than it can carry (16 KiB).
    std::string error;
    friend bool operator==(const ReportDescriptor&, const ReportDescriptor&) = default;
};

ReportDescriptor ParseReportDescriptor(std::span<const uint8_t> bytes);
