/*
 * Turns a recorded wire event into one line of text, which tests compare whole or count by prefix.
 */
#include "wire_lines.h"

namespace {

std::string TrimmedHex(std::vector<uint8_t> bytes) {
    while (!bytes.empty() && bytes.back() == 0x00) bytes.pop_back();
    return FormatBytes(bytes);
}

}  // namespace

std::string Line(const WireEvent& event) {
    const char* kind = event.kind == WireEvent::Kind::Send ? "send" : "read";
    if (!event.ok) return std::string(kind) + " failed";
    // The count is taken before trimming, so a padded report still reads [24] when few bytes are
    // shown.
    return std::string(kind) + "[" + std::to_string(event.bytes.size()) + "] " + TrimmedHex(event.bytes);
}

size_t CountOf(const std::vector<std::string>& lines, const std::string& prefix) {
    size_t count = 0;
    for (const std::string& line : lines) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}
