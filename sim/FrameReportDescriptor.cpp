#include "FrameReportDescriptor.h"

#include "TouchDigitizer.h"

namespace {

// The vendor collection: the feature report 10, 24 bytes with its id, that the tool talks through.
const std::vector<uint8_t> kVendorCollection{
    0x06, 0x00, 0xFF,  // Usage Page (Vendor Defined FF00)
    0x09, 0x01,        // Usage (1)
    0xA1, 0x01,        // Collection (Application)
    0x85, 0x10,        //   Report ID (10)
    0x09, 0x01,        //   Usage (1)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x17,        //   Report Count (23)
    0xB1, 0x02,        //   Feature (Data, Variable, Absolute)
    0xC0,              // End Collection
};

}  // namespace

std::vector<uint8_t> FrameReportDescriptor() {
    std::vector<uint8_t> descriptor{
        0x05, 0x01,  // Usage Page (Generic Desktop)
        0x09, 0x02,  // Usage (Mouse)
        0xA1, 0x01,  // Collection (Application)
        0x85, 0x01,  //   Report ID (1)
        0x09, 0x01,  //   Usage (Pointer)
        0xA1, 0x00,  //   Collection (Physical)
        0x05, 0x09,  //     Usage Page (Button)
        0x19, 0x01,  //     Usage Minimum (1)
        0x29, 0x02,  //     Usage Maximum (2)
        0x15, 0x00,  //     Logical Minimum (0)
        0x25, 0x01,  //     Logical Maximum (1)
        0x95, 0x02,  //     Report Count (2)
        0x75, 0x01,  //     Report Size (1)
        0x81, 0x02,  //     Input (Data, Variable, Absolute)
        0x95, 0x06,  //     Report Count (6)
        0x81, 0x03,  //     Input (Constant)
        0x05, 0x01,  //     Usage Page (Generic Desktop)
        0x09, 0x30,  //     Usage (X)
        0x09, 0x31,  //     Usage (Y)
        0x15, 0x81,  //     Logical Minimum (-127)
        0x25, 0x7F,  //     Logical Maximum (127)
        0x75, 0x08,  //     Report Size (8)
        0x95, 0x02,  //     Report Count (2)
        0x81, 0x06,  //     Input (Data, Variable, Relative)
        0xC0,        //   End Collection
        0xC0,        // End Collection
    };
    const std::vector<uint8_t> touchScreen = TouchDigitizerCollection();
    descriptor.insert(descriptor.end(), touchScreen.begin(), touchScreen.end());
    descriptor.insert(descriptor.end(), kVendorCollection.begin(), kVendorCollection.end());
    return descriptor;
}

std::vector<uint8_t> VendorOnlyReportDescriptor() { return kVendorCollection; }
