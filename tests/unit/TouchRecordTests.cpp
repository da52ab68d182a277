// The touch test's record: what it says of the frame, the screen and each measure, read back as a program
// that keeps the records would read it.
#include "TouchRecord.h"

#include <doctest/doctest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

// A frame without a physical extent, held still at one point for a hold step, with its information.
const std::string kSession =
    R"({"quenrick_touches": 1, "vendor_id": "1FF7", "product_id": "0C30", "path": "/dev/hidraw1",)"
    R"( "max_contacts": 10, "max_contacts_from": "descriptor", "x_max": 32767, "y_max": 32767,)"
    R"( "width_mm": null, "height_mm": null})"
    "\n"
    R"({"quenrick_touch_test": 1, "device_info": ["3", "1", "120", "68", "1", "1", "12", "2024-05-01", "x"],)"
    R"( "steps": [{"step": "hold", "from_ms": 0, "to_ms": 100, "fingers": 1}]})"
    "\n"
    R"({"time_ms": 0, "scan_time": 0, "count": 1, "contacts": [{"id": 1, "tip": true, "x": 100, "y": 100}]})"
    "\n"
    R"({"time_ms": 10, "scan_time": 100, "count": 1, "contacts": [{"id": 1, "tip": true, "x": 100, "y": 100}]})"
    "\n";

// Runs the whole path on the fixed session: load, measure with the default thresholds, write the
// record, parse it back. The same `screenMm` goes to the measuring and to the context, so the
// measures and the record's own screen fields speak of one size.
json Recorded(const std::optional<SizeMm>& screenMm) {
    const LoadedSession loaded = LoadTouchSession(kSession);
    // `REQUIRE_MESSAGE` ends the test here, with the loader's error, before the empty optional
    // would be dereferenced.
    REQUIRE_MESSAGE(loaded.session, loaded.error);
    const TouchResults results = MeasureTouchSession(*loaded.session, Thresholds{}, screenMm);
    const RecordContext context{"1.4.0.0", UtcText(0), SizePx{1920, 1080}, screenMm};
    return json::parse(TouchRecordJson(*loaded.session, results, context));
}

// Returns a reference into `record`, so the caller must keep that record alive while using it.
// `FAIL` throws, and the last return is there only to give the function a value on each path.
const json& MeasureNamed(const json& record, const std::string& name) {
    for (const json& measure : record["measures"])
        if (measure["name"] == name) return measure;
    FAIL("no measure " << name);
    return record;
}

}  // namespace

TEST_CASE("the record names the frame, the screen, where the millimetres came from, and each verdict") {
    // The frame's own width and height are null, so this size is the only source of millimetres.
    const json record = Recorded(SizeMm{708, 398});
    CHECK(record["quenrick_touch_record"] == kTouchRecordVersion);
    CHECK(record["tool_version"] == "1.4.0.0");
    CHECK(record["recorded_utc"] == "1970-01-01T00:00:00Z");
    CHECK(record["frame"]["vendor_id"] == "1FF7");
    CHECK(record["frame"]["max_contacts_from"] == "descriptor");
    CHECK(record["frame"]["width_mm"].is_null());
    CHECK(record["device_info"]["bottom_lamps"] == "120");
    CHECK(record["device_info"]["extra_info"] == "x");
    CHECK(record["screen"] == json{{"width_px", 1920}, {"height_px", 1080}, {"width_mm", 708.0}, {"height_mm", 398.0}});
    CHECK(record["millimetres_from"] == "screen");
    // The columns and rows are the third and fourth entries of the session's `device_info`, "120"
    // and "68".
    CHECK(record["grid"] == json{{"columns", 120}, {"rows", 68}, {"from", "lamps"}});

    const json& jitter = MeasureNamed(record, "jitter");
    // Both scans hold the finger at 100,100, so the spread is exactly zero and needs no tolerance.
    CHECK(jitter["value"] == 0.0);
    CHECK(jitter["threshold"] == 0.5);
    CHECK(jitter["unit"] == "mm");
    CHECK(jitter["verdict"] == "pass");
    // The session's only step is a hold, which gives a line measure nothing to work on: null, not
    // zero.
    CHECK(MeasureNamed(record, "linearity_centre")["value"].is_null());
    CHECK(MeasureNamed(record, "linearity_centre")["verdict"] == "not measured");
    // One finger where the frame declares 10.
    CHECK(MeasureNamed(record, "contacts")["threshold"] == 10.0);
    CHECK(MeasureNamed(record, "contacts")["verdict"] == "fail");
    CHECK(record["verdict"] == "fail");
}

TEST_CASE("without any size, the millimetres' measures are not measured, and the record says why") {
    const json record = Recorded(std::nullopt);
    CHECK(record["millimetres_from"] == "none");
    CHECK(record["screen"]["width_mm"].is_null());
    CHECK(MeasureNamed(record, "jitter")["verdict"] == "not measured");
}

TEST_CASE("the record's time in UTC") {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // 951782400 is midnight of 29 February 2000, and 86399 seconds more is the last second of that
    // leap day.
    for (const Case& c : {Case{0, "1970-01-01T00:00:00Z"}, Case{951782400 + 86399, "2000-02-29T23:59:59Z"},
                          Case{1797604601, "2026-12-18T14:36:41Z"}}) {
        CHECK(UtcText(c.seconds) == c.text);
    }
}
