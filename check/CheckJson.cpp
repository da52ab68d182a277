/*
 * Builds the JSON text by joining strings. The helpers turn each value into its JSON spelling,
 * Member puts the quoted key before it, and FormatCheckJson adds the braces, commas and line ends.
 * Nothing is escaped, so keys and string values must stay free of quotes and backslashes, as the
 * literals used here are.
 */
#include "CheckJson.h"

#include <cstdio>

namespace {

// Two decimals: a hundredth of a pixel or millimetre is finer than any touch lands.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// An absent figure becomes a bare null, which a script can tell from a true distance of 0.00.
std::string Number(const std::optional<double>& value) { return value ? Number(*value) : "null"; }

// One flag serves both axes: a screen reporting 520 by 0 mm gives null for width and height alike.
std::string Millimetres(uint32_t value, bool known) { return known ? std::to_string(value) : "null"; }

// The value must already be valid JSON; a string brings its own quotes, as the verdict does.
std::string Member(const char* key, const std::string& value) { return std::string("\"") + key + "\": " + value; }

}  // namespace

std::string FormatCheckJson(const CheckFigures& figures, const CheckScreen& screen) {
    const bool sizeKnown = PhysicalSizeKnown(screen);
    std::string json = "{\n";
    json += "  " +
            Member("screen", "{" + Member("width_px", std::to_string(screen.widthPx)) + ", " +
                                 Member("height_px", std::to_string(screen.heightPx)) + ", " +
                                 Member("width_mm", Millimetres(screen.widthMm, sizeKnown)) + ", " +
                                 Member("height_mm", Millimetres(screen.heightMm, sizeKnown)) + "}") +
            ",\n";
    json += "  \"targets\": [\n";
    for (size_t i = 0; i < figures.touches.size(); ++i) {
        const int target = static_cast<int>(i) + 1;
        // The target's pixel is worked out again from the screen; the touch itself landed at x +
        // dx, y + dy.
        const PixelPoint at = CheckTargetPixel(target, screen.widthPx, screen.heightPx);
        const TouchOffset& touch = figures.touches[i];
        // JSON allows no comma after the last element: with five touches, i = 4 ends in a plain
        // line break.
        json += "    {" + Member("target", std::to_string(target)) + ", " + Member("x", std::to_string(at.x)) + ", " +
                Member("y", std::to_string(at.y)) + ", " + Member("dx", std::to_string(touch.dx)) + ", " +
                Member("dy", std::to_string(touch.dy)) + ", " + Member("distance_px", Number(touch.distancePx)) + ", " +
                Member("distance_mm", Number(touch.distanceMm)) + "}" + (i + 1 < figures.touches.size() ? ",\n" : "\n");
    }
    json += "  ],\n";
    json += "  " + Member("largest_px", Number(figures.largestPx)) + ",\n";
    json += "  " + Member("mean_px", Number(figures.meanPx)) + ",\n";
    json += "  " + Member("largest_mm", Number(figures.largestMm)) + ",\n";
    json += "  " + Member("mean_mm", Number(figures.meanMm)) + ",\n";
    json += "  " + Member("good_limit_px", Number(figures.goodLimitPx)) + ",\n";
    json += "  " + Member("verdict", figures.good ? "\"good\"" : "\"calibrate again\"") + "\n";
    return json + "}\n";
}
