/*
 * Writes a finished session and its results as JSON text. Nothing is measured or judged here: the
 * numbers are rounded and the enumerators turned into fixed words. Small helpers build one part
 * each, and the last function joins them in the order in which the keys are to appear, which
 * ordered_json keeps. Values that are unknown stay in the record as null, so a reader finds the
 * same keys each time.
 */
#include "TouchRecord.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// The information fields' keys, in DeviceInfoFields' order.
constexpr std::array<const char*, kDeviceInfoFieldCount> kInfoKeys{
    "processor_type",  "hardware_type",    "bottom_lamps",    "left_lamps", "bottom_first_lamp",
    "left_first_lamp", "firmware_version", "production_date", "extra_info",
};

// Millimetres to a hundredth, as the frame's own recordings give them.
constexpr double kHundredths = 100;

// Halves go away from zero; 0.314 becomes 0.31.
double Rounded(double value) { return std::round(value * kHundredths) / kHundredths; }

// A default ordered_json is null.
ordered_json Optional(const std::optional<double>& value) {
    return value ? ordered_json(Rounded(*value)) : ordered_json();
}

// Leading zeros are kept, so 0x0C30 gives "0C30"; the buffer holds the four digits and the
// terminator.
std::string Hex4(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

const char* SourceName(TouchScale::Source source) {
    switch (source) {
    case TouchScale::Source::Frame: return "frame";
    case TouchScale::Source::Screen: return "screen";
    case TouchScale::Source::None: return "none";
    }
    // Reached only by a value that is none of the enumerators.
    return "none";
}

// The frame's declared maximum goes before the count from the layout, and max_contacts_from tells
// which of them was written.
ordered_json FrameJson(const TouchSourceFacts& frame) {
    return ordered_json{{"vendor_id", Hex4(frame.vendorId)},
                        {"product_id", Hex4(frame.productId)},
                        {"max_contacts", frame.declaredMaximum.value_or(frame.contactsByLayout)},
                        {"max_contacts_from", frame.declaredMaximum ? "frame" : "descriptor"},
                        {"x_max", frame.xMaximum},
                        {"y_max", frame.yMaximum},
                        {"width_mm", Optional(frame.widthMm)},
                        {"height_mm", Optional(frame.heightMm)}};
}

// The pointers to members let one lambda serve both the width and the height.
ordered_json ScreenJson(const RecordContext& context) {
    const auto pixels = [&](int64_t SizePx::*side) {
        return context.screenPx ? ordered_json((*context.screenPx).*side) : ordered_json();
    };
    const auto millimetres = [&](double SizeMm::*side) {
        return context.screenMm ? ordered_json(Rounded((*context.screenMm).*side)) : ordered_json();
    };
    return ordered_json{{"width_px", pixels(&SizePx::width)},
                        {"height_px", pixels(&SizePx::height)},
                        {"width_mm", millimetres(&SizeMm::width)},
                        {"height_mm", millimetres(&SizeMm::height)}};
}

ordered_json MeasureJson(const Measure& measure) {
    return ordered_json{
        {"name", measure.name}, {"value", Optional(measure.value)},        {"threshold", measure.threshold},
        {"unit", measure.unit}, {"verdict", VerdictName(measure.verdict)}, {"details", measure.details}};
}

}  // namespace

std::string UtcText(int64_t secondsSinceEpoch) {
    using namespace std::chrono;
    const sys_seconds time{seconds{secondsSinceEpoch}};
    // floor goes to the earlier day for times before 1970 too, so the time of day is not negative:
    // -1 second gives 1969-12-31T23:59:59Z.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), static_cast<long long>(clock.hours().count()),
                  static_cast<long long>(clock.minutes().count()), static_cast<long long>(clock.seconds().count()));
    return text;
}

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Pass: return "pass";
    case Verdict::Fail: return "fail";
    case Verdict::NotMeasured: return "not measured";
    }
    return "not measured";
}

std::string TouchRecordJson(const TouchSession& session, const TouchResults& results, const RecordContext& context) {
    ordered_json info;
    // Keys and fields are matched by index alone, so their orders must agree. Without device
    // information the object is never filled and is written as null.
    if (session.deviceInfo)
        for (size_t i = 0; i < kDeviceInfoFieldCount; ++i) info[kInfoKeys[i]] = (*session.deviceInfo)[i];
    // Made an array at once, so that an empty list is written as [] and not as null.
    ordered_json measures = ordered_json::array();
    for (const Measure& measure : results.measures) measures.push_back(MeasureJson(measure));
    const LampGrid& grid = results.coverage.grid;
    const ordered_json record{
        {"quenrick_touch_record", kTouchRecordVersion},
        {"tool_version", context.toolVersion},
        {"recorded_utc", context.recordedUtc},
        {"frame", FrameJson(session.frame)},
        {"device_info", info},
        {"screen", ScreenJson(context)},
        {"millimetres_from", SourceName(results.scale.source)},
        {"grid", {{"columns", grid.columns}, {"rows", grid.rows}, {"from", grid.fromLamps ? "lamps" : "fixed"}}},
        {"measures", measures},
        {"verdict", VerdictName(results.overall)},
    };
    // Indented by two spaces. dump throws if a text is not valid UTF-8, which includes the
    // device's own fields.
    return record.dump(2) + "\n";
}
