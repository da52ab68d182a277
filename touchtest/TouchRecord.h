// The touch test's record, to keep with the installation: JSON of a versioned schema, version 1:
//   {"quenrick_touch_record": 1, "tool_version": "1.4.0.0", "recorded_utc": "2026-12-18T14:16:41Z",
//    "frame": {"vendor_id": "1FF7", "product_id": "0C30", "max_contacts": 10, "max_contacts_from": "frame",
//              "x_max": 32767, "y_max": 32767, "width_mm": 708.0, "height_mm": 398.0},
//    "device_info": {"processor_type": "3", ...the nine fields...} or null,
//    "screen": {"width_px": 1920, "height_px": 1080, "width_mm": 708.0, "height_mm": 398.0} (each null
//              where unknown),
//    "millimetres_from": "frame" | "screen" | "none",
//    "grid": {"columns": 120, "rows": 68, "from": "lamps" | "fixed"},
//    "measures": [{"name": "jitter", "value": 0.31, "threshold": 0.5, "unit": "mm",
//                  "verdict": "pass" | "fail" | "not measured", "details": []}, ...],
//    "verdict": "pass" | "fail"}
// ("value" null where not measured; "details" names the dead lines). A later version only adds keys.
#pragma once

#include "TouchMeasures.h"
#include "TouchSession.h"

#include <cstdint>
#include <optional>
#include <string>

constexpr int kTouchRecordVersion = 1;

struct SizePx {
    int64_t width = 0;
    int64_t height = 0;
};

struct RecordContext {
    std::string toolVersion;
    std::string recordedUtc;  // UtcText
    std::optional<SizePx> screenPx;
    std::optional<SizeMm> screenMm;
};

// "2026-12-18T14:16:41Z" for seconds since 1970 in UTC.
std::string UtcText(int64_t secondsSinceEpoch);

const char* VerdictName(Verdict verdict);

std::string TouchRecordJson(const TouchSession& session, const TouchResults& results, const RecordContext& context);
