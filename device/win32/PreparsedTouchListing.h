// A touch screen collection's fields as the system's own HID parser holds them (the preparsed data
// Windows hands for a raw input device instead of its report descriptor), each with the bits it takes in
// its report: the system parser sets the field in an empty report, and the bits that change are its own.
#pragma once

#include "SystemError.h"
#include "TouchListing.h"

#include <windows.h>
extern "C" {
#include <hidusage.h>
#include <hidpi.h>
}

#include <cstddef>
#include <string>
#include <vector>

struct PreparsedTouchListing {
    std::vector<ListedTouchField> fields;
    size_t inputReportLength = 0;    // as the system hands every input report: the id byte always first
    size_t featureReportLength = 0;  // what a feature read of the collection takes, the id byte included
    std::string failedCall;          // empty when the system listed the collection
    SystemError error;               // the failed call's status
};

PreparsedTouchListing ListPreparsedTouchFields(PHIDP_PREPARSED_DATA preparsed);
