// The `info` command's text: the nine fields the information window shows, decoded as it decodes them
// (DeviceInfoFields), with English labels or as one JSON object.
#pragma once

#include "DeviceInfoFields.h"

#include <string>

std::string FormatInfoText(const DeviceInfoFields& fields);
// Keys cpu_type ... extra; the seven numbers as JSON numbers, the date and extra as strings.
std::string FormatInfoJson(const DeviceInfoFields& fields);
