#include "TouchDigitizer.h"

#include <algorithm>

namespace {

using namespace touch_digitizer;

constexpr uint8_t kTipBit = 0x01;
constexpr size_t kSlotLength = 6;  // tip and padding, id, X, Y
constexpr uint32_t kScanTimeWrap = 0x10000;

void AppendLittleEndian16(std::vector<uint8_t>& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<uint8_t> TouchDigitizerCollection() {
    std::vector<uint8_t> collection{
        0x05, 0x0D,       // Usage Page (Digitizer)
        0x09, 0x04,       // Usage (Touch Screen)
        0xA1, 0x01,       // Collection (Application)
        0x85, kReportId,  //   Report ID
    };
    const std::vector<uint8_t> finger{
        0x05,           0x0D,        //   Usage Page (Digitizer)
        0x09,           0x22,        //   Usage (Finger)
        0xA1,           0x02,        //   Collection (Logical)
        0x09,           0x42,        //     Usage (Tip Switch)
        0x15,           0x00,        //     Logical Minimum (0)
        0x25,           0x01,        //     Logical Maximum (1)
        0x75,           0x01,        //     Report Size (1)
        0x95,           0x01,        //     Report Count (1)
        0x81,           0x02,        //     Input (Data, Variable, Absolute)
        0x95,           0x07,        //     Report Count (7)
        0x81,           0x03,        //     Input (Constant)
        0x09,           0x51,        //     Usage (Contact Identifier)
        0x25,           kLargestId,  //     Logical Maximum
        0x75,           0x08,        //     Report Size (8)
        0x95,           0x01,        //     Report Count (1)
        0x81,           0x02,        //     Input (Data, Variable, Absolute)
        0x05,           0x01,        //     Usage Page (Generic Desktop)
        0x26,           0xFF,
        0x7F,                  //     Logical Maximum (32767)
        0x55,           0x0F,  //     Unit Exponent (-1): millimetres
        0x65,           0x11,  //     Unit (centimetres)
        0x75,           0x10,  //     Report Size (16)
        0x09,           0x30,  //     Usage (X)
        0x46,           kWidthMm & 0xFF,
        kWidthMm >> 8,         //     Physical Maximum
        0x81,           0x02,  //     Input (Data, Variable, Absolute)
        0x09,           0x31,  //     Usage (Y)
        0x46,           kHeightMm & 0xFF,
        kHeightMm >> 8,        //     Physical Maximum
        0x81,           0x02,  //     Input (Data, Variable, Absolute)
        0xC0,                  //   End Collection
    };
    for (size_t i = 0; i < kContactsPerReport; ++i) collection.insert(collection.end(), finger.begin(), finger.end());
    const std::vector<uint8_t> tail{
        0x05, 0x0D,  //   Usage Page (Digitizer)
        0x55, 0x0C,  //   Unit Exponent (-4)
        0x66, 0x01,
        0x10,  //   Unit (seconds)
        0x47, 0xFF,
        0xFF, 0x00,
        0x00,  // Physical Maximum (65535)
        0x27, 0xFF,
        0xFF, 0x00,
        0x00,                    // Logical Maximum (65535)
        0x75, 0x10,              //   Report Size (16)
        0x95, 0x01,              //   Report Count (1)
        0x09, 0x56,              //   Usage (Scan Time)
        0x81, 0x02,              //   Input (Data, Variable, Absolute)
        0x55, 0x00,              //   Unit Exponent (0)
        0x65, 0x00,              //   Unit (none)
        0x45, 0x00,              //   Physical Maximum (0)
        0x25, 0x7F,              //   Logical Maximum (127)
        0x75, 0x08,              //   Report Size (8)
        0x09, 0x54,              //   Usage (Contact Count)
        0x81, 0x02,              //   Input (Data, Variable, Absolute)
        0x85, kMaximumReportId,  //   Report ID
        0x25, kContacts,         //   Logical Maximum
        0x09, 0x55,              //   Usage (Contact Count Maximum)
        0xB1, 0x02,              //   Feature (Data, Variable, Absolute)
        0xC0,                    // End Collection
    };
    collection.insert(collection.end(), tail.begin(), tail.end());
    return collection;
}

std::vector<uint8_t> ContactCountMaximumReport() { return {kMaximumReportId, kContacts}; }

std::vector<std::vector<uint8_t>> DigitizerReports(const std::vector<DigitizerContact>& scan, uint64_t timeMs) {
    const size_t count = std::min<size_t>(scan.size(), kContacts);
    const uint32_t scanTime = static_cast<uint32_t>((timeMs * kScanTimeUnitsPerMs) % kScanTimeWrap);
    std::vector<std::vector<uint8_t>> reports;
    for (size_t first = 0; first < count; first += kContactsPerReport) {
        std::vector<uint8_t> report{kReportId};
        for (size_t i = first; i < first + kContactsPerReport; ++i) {
            if (i >= count) {
                report.insert(report.end(), kSlotLength, 0);
                continue;
            }
            const DigitizerContact& contact = scan[i];
            report.push_back(contact.tip ? kTipBit : 0);
            report.push_back(contact.id);
            AppendLittleEndian16(report, contact.x);
            AppendLittleEndian16(report, contact.y);
        }
        AppendLittleEndian16(report, scanTime);
        report.push_back(first == 0 ? static_cast<uint8_t>(count) : 0);
        reports.push_back(std::move(report));
    }
    return reports;
}
