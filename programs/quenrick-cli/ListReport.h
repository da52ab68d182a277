// The `list` command's text: one block per interface, then which one discovery chooses.
#pragma once

#include "HidListing.h"
#include "InterfaceVerdicts.h"
#include "TextSink.h"

#include <string>

const char* VerdictText(InterfaceVerdict verdict);

// The whole report for a listing; verdicts come from JudgeInterfaces. `openErrorHint` gives advice for
// an error that kept a frame's interface from opening (empty: none).
std::string FormatListing(const HidInterfaceListing& listing, const ErrorHint& openErrorHint = {});

// True when some interface of the listing is the frame discovery chooses.
bool ListingHasFrame(const HidInterfaceListing& listing);
