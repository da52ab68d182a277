// The `list` command's text: one block per interface, then which one discovery chooses.
#pragma once

#include "HidListing.h"
#include "InterfaceVerdicts.h"
#include "TextSink.h"

#include <string>

const char* VerdictText(InterfaceVerdict verdict);

// The whole report for a listing; verdicts come from JudgeInterfaces.
std::string FormatListing(const HidInterfaceListing& listing, const ErrorWords& words);

// True when some interface of the listing is the frame discovery chooses.
bool ListingHasFrame(const HidInterfaceListing& listing);
