// The frame's digitizer, the one description that the simulated frame and the kernel test's uhid frame
// both speak: a touch screen collection declaring 10 contacts (Contact Count Maximum as a feature
// report), with a scan time, sending hybrid reports of 2 contacts each. Its collection is part of
// FrameReportDescriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace touch_digitizer {
constexpr uint8_t kReportId = 0x02;
constexpr uint8_t kMaximumReportId = 0x03;  // the feature report of the Contact Count Maximum
constexpr uint8_t kContacts = 10;
constexpr size_t kContactsPerReport = 2;
constexpr uint16_t kLogicalMaximum = 32767;  // X and Y
constexpr uint8_t kLargestId = 127;
// A 32-inch frame of 16:9.
constexpr uint16_t kWidthMm = 708;
constexpr uint16_t kHeightMm = 398;
constexpr uint32_t kScanTimeUnitsPerMs = 10;  // the scan time counts 100 µs
}  // namespace touch_digitizer

// One contact as the frame reports it.
struct DigitizerContact {
    uint8_t id = 0;
    bool tip = true;
    uint16_t x = 0;
    uint16_t y = 0;
    friend bool operator==(const DigitizerContact&, const DigitizerContact&) = default;
};

// The touch screen collection's bytes in a report descriptor.
std::vector<uint8_t> TouchDigitizerCollection();
// The frame's answer to a read of the Contact Count Maximum feature report.
std::vector<uint8_t> ContactCountMaximumReport();
// The input reports of one scan taken at `timeMs`: the contact count in the first, 0 in the rest, a
// spare slot zeroed; no report for a scan of no contact, and no more than the 10 contacts declared.
std::vector<std::vector<uint8_t>> DigitizerReports(const std::vector<DigitizerContact>& scan, uint64_t timeMs);
