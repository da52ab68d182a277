/*
 * Renders the decoded device fields either as aligned label lines or as one JSON object. Both
 * forms walk the same table by index, so a field's label, key and kind must sit at the position
 * its value has in DeviceInfoFields.
 */
#include "InfoReport.h"

#include "ShownText.h"

#include <array>
#include <string_view>

namespace {

struct FieldName {
    std::string_view label;
    std::string_view key;
    bool isNumber;
};

// In DeviceInfoFields' order.
constexpr std::array<FieldName, kDeviceInfoFieldCount> kFieldNames{{
    {"CPU type", "cpu_type", true},
    {"Hardware type", "hardware_type", true},
    {"Lamps, bottom edge (X)", "xled_sum", true},
    {"Lamps, left edge (Y)", "yled_sum", true},
    {"First lamp, bottom edge", "xled_begin", true},
    {"First lamp, left edge", "yled_begin", true},
    {"Firmware", "firmware", true},
    {"Production date", "production_date", false},
    {"Extra", "extra", false},
}};

// The longest label, "First lamp, bottom edge", takes 24 characters with its colon, which leaves
// one space before the value. The resize that pads to this width would cut a longer label.
constexpr size_t kLabelColumn = 25;

}  // namespace

std::string FormatInfoText(const DeviceInfoFields& fields) {
    std::string text;
    for (size_t i = 0; i < kDeviceInfoFieldCount; ++i) {
        std::string line = std::string(kFieldNames[i].label) + ":";
        line.resize(kLabelColumn, ' ');
        text += line + ShownText(fields[i]) + "\n";
    }
    return text;
}

std::string FormatInfoJson(const DeviceInfoFields& fields) {
    std::string text = "{\n";
    for (size_t i = 0; i < kDeviceInfoFieldCount; ++i) {
        // A number goes out unquoted and unescaped, so its text must already be a valid JSON
        // number.
        const std::string value = kFieldNames[i].isNumber ? fields[i] : JsonString(fields[i]);
        text +=
            "  \"" + std::string(kFieldNames[i].key) + "\": " + value + (i + 1 < kDeviceInfoFieldCount ? ",\n" : "\n");
    }
    return text + "}\n";
}
