/*
 * Formats the touch stream's output, with a text and a JSON variant for the header and for each
 * scan. Each function returns one complete line ending in a newline and keeps no state, so the
 * caller decides when lines are written. The JSON is put together by hand, so key order and commas
 * are fixed by the code here.
 */
#include "TouchLines.h"

#include "ShownText.h"

#include <cstdio>
#include <optional>

namespace {

std::string Hex4(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// Millimetres to a hundredth, as a frame's resolution never goes finer.
std::string Millimetres(double value) {
    // Always two decimals, so 708 becomes "708.00", which JSON accepts as a number. snprintf
    // follows the process's numeric locale, so the JSON depends on that locale using a point as
    // its decimal sign.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string JsonMillimetres(const std::optional<double>& value) { return value ? Millimetres(*value) : "null"; }

// The frame's own answer wins; the count from the descriptor's layout stands in when there is
// none. Both headers also tell the reader which of the two was used.
int64_t MaximumContacts(const TouchSourceFacts& facts) {
    return facts.declaredMaximum.value_or(facts.contactsByLayout);
}

}  // namespace

std::string TouchHeaderText(const TouchSourceFacts& facts) {
    std::string text = "frame " + Hex4(facts.vendorId) + ":" + Hex4(facts.productId) + ", " + ShownText(facts.path) +
                       ": up to " + std::to_string(MaximumContacts(facts)) + " contacts";
    if (!facts.declaredMaximum) text += " (by its descriptor: the frame did not tell its maximum)";
    text += ", X 0.." + std::to_string(facts.xMaximum) + ", Y 0.." + std::to_string(facts.yMaximum);
    // The size is shown only when both sides are known; the JSON header instead writes null for
    // each missing side.
    if (facts.widthMm && facts.heightMm)
        text += ", " + Millimetres(*facts.widthMm) + " x " + Millimetres(*facts.heightMm) + " mm";
    return text + "\n";
}

std::string TouchHeaderJson(const TouchSourceFacts& facts) {
    return "{\"quenrick_touches\": " + std::to_string(kTouchLinesVersion) + ", \"vendor_id\": \"" +
           Hex4(facts.vendorId) + "\", \"product_id\": \"" + Hex4(facts.productId) +
           "\", \"path\": " + JsonString(facts.path) + ", \"max_contacts\": " + std::to_string(MaximumContacts(facts)) +
           ", \"max_contacts_from\": \"" + (facts.declaredMaximum ? "frame" : "descriptor") +
           "\", \"x_max\": " + std::to_string(facts.xMaximum) + ", \"y_max\": " + std::to_string(facts.yMaximum) +
           ", \"width_mm\": " + JsonMillimetres(facts.widthMm) + ", \"height_mm\": " + JsonMillimetres(facts.heightMm) +
           "}\n";
}

std::string TouchScanText(uint64_t timeMs, const TouchScan& scan) {
    char time[32];
    // Times are right-aligned to seven digits, so columns line up to 9999999 ms, a little under
    // three hours. Longer times widen the column and are not cut; even the largest 64-bit value
    // fits the buffer.
    std::snprintf(time, sizeof time, "%7llu ms", static_cast<unsigned long long>(timeMs));
    std::string text = std::string(time) + "  " + std::to_string(scan.contacts.size()) + " contacts:";
    for (const TouchContact& c : scan.contacts)
        text += "  " + std::to_string(c.id) + (c.tip ? " down (" : " up (") + std::to_string(c.x) + ", " +
                std::to_string(c.y) + ")";
    return text + "\n";
}

std::string TouchScanJson(uint64_t timeMs, const TouchScan& scan) {
    // A missing scan time is written as null, so the key is present in each scan line.
    std::string text = "{\"time_ms\": " + std::to_string(timeMs) +
                       ", \"scan_time\": " + (scan.scanTime ? std::to_string(*scan.scanTime) : "null") +
                       ", \"count\": " + std::to_string(scan.contacts.size()) + ", \"contacts\": [";
    // The separator is written before each contact but the first, so an empty scan gives
    // "contacts": [] with no stray comma.
    for (size_t i = 0; i < scan.contacts.size(); ++i) {
        const TouchContact& c = scan.contacts[i];
        text += std::string(i == 0 ? "" : ", ") + "{\"id\": " + std::to_string(c.id) +
                ", \"tip\": " + (c.tip ? "true" : "false") + ", \"x\": " + std::to_string(c.x) +
                ", \"y\": " + std::to_string(c.y);
        // From here on a value the contact lacks drops its key altogether, unlike scan_time. Each
        // key brings its own leading comma, so any combination stays valid JSON.
        if (c.xMm) text += ", \"x_mm\": " + Millimetres(*c.xMm);
        if (c.yMm) text += ", \"y_mm\": " + Millimetres(*c.yMm);
        if (c.confidence) text += ", \"confidence\": " + std::to_string(*c.confidence);
        if (c.width) text += ", \"width\": " + std::to_string(*c.width);
        if (c.height) text += ", \"height\": " + std::to_string(*c.height);
        text += "}";
    }
    return text + "]}\n";
}
