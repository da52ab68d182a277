// The lines `quenrick-cli touches` prints: a header with the frame's facts, then a line per scan. As
// text for a technician at a terminal, or as JSON Lines (schema below) for a script.
//
// JSON Lines, version 1: the first line is the header
//   {"quenrick_touches": 1, "vendor_id": "1FF7", "product_id": "0C30", "path": "/dev/hidraw1",
//    "max_contacts": 10, "max_contacts_from": "frame", "x_max": 32767, "y_max": 32767,
//    "width_mm": 708.0, "height_mm": 398.0}
// ("max_contacts_from": "frame" when the frame answered its Contact Count Maximum, "descriptor" when
// the bound is the descriptor's; "width_mm" and "height_mm" null without a physical extent), then one
// line per scan:
//   {"time_ms": 120, "scan_time": 1200, "count": 2, "contacts": [{"id": 1, "tip": true, "x": 1000,
//    "y": 5000, "x_mm": 21.61, "y_mm": 60.75}, ...]}
// ("time_ms": since the command started, as the scan's last report came; "scan_time": the frame's own
// clock in its units, null where it has none; "x_mm"/"y_mm" only with a physical extent; "confidence",
// "width", "height" only where the frame reports them). A later version only adds keys.
#pragma once

#include "TouchReportSource.h"

#include <cstdint>
#include <string>

constexpr int kTouchLinesVersion = 1;

std::string TouchHeaderText(const TouchSourceFacts& facts);
std::string TouchHeaderJson(const TouchSourceFacts& facts);
std::string TouchScanText(uint64_t timeMs, const TouchScan& scan);
std::string TouchScanJson(uint64_t timeMs, const TouchScan& scan);
