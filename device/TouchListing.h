// The touch screen collection as a system's own HID parser lists it, where the system keeps the report
// descriptor to itself: Windows hands a raw input device's preparsed data, whose fields tell their usage,
// ranges and unit but not their place in a report, so the Windows layer finds each field's bits and lists
// them here. The listing is written back as a descriptor, so that one parser (ParseTouchDescriptor) reads
// the touch layout on every system. Pure and portable.
#pragma once

#include "HidInterface.h"
#include "TouchLayout.h"

#include <cstdint>
#include <span>
#include <vector>

struct ListedTouchField {
    bool feature = false;  // an input field otherwise
    uint8_t reportId = 0;  // 0: the collection's reports carry no id
    HidUsage usage;
    // The system's number of the collection that holds the field: 0 for the touch screen's own fields
    // (contact count, scan time), one per finger collection for a contact's.
    uint16_t collection = 0;
    uint32_t bitOffset = 0;  // counted from the first byte after the report id byte
    uint32_t bitSize = 0;
    int32_t logicalMinimum = 0;
    int32_t logicalMaximum = 0;
    int32_t physicalMinimum = 0;
    int32_t physicalMaximum = 0;
    uint32_t unit = 0;          // the Unit item's data as declared
    uint32_t unitExponent = 0;  // the Unit Exponent item's data as declared
};

// A touch screen collection that declares exactly the listed fields at their places, every gap between
// them a constant field; each run of fields of one finger collection in a finger collection of its own.
std::vector<uint8_t> DescriptorOfListing(std::span<const ListedTouchField> fields);

// The layout the listed fields make, as ParseTouchDescriptor reads it (with its diagnostic where they
// make none).
TouchDescriptor TouchLayoutOfListing(std::span<const ListedTouchField> fields);
