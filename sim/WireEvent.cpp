/*
 * Converts recorded wire events to lines of text and back. Describe writes time, kind and handle,
 * then the bytes and the flag words; ParseWireEvent reads the same words and refuses a line whose
 * parts it does not recognise. The two share the kind names and flag words, so a change to one
 * needs the same change in the other.
 */
#include "WireEvent.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

std::string FormatBytes(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (uint8_t byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(byte));
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

std::string Describe(const WireEvent& event) {
    // Indexed by the value of Kind, so the names must stay in the order of the enum.
    static const char* const kNames[] = {"open", "close", "send", "read"};
    std::string text =
        std::to_string(event.timeMs) + ' ' + kNames[static_cast<int>(event.kind)] + " #" + std::to_string(event.handle);
    if (!event.bytes.empty()) text += ' ' + FormatBytes(event.bytes);
    // A failed send on handle 1 at 120 ms with bytes 02 0A reads "120 send #1 02 0A dead".
    if (!event.ok) text += event.kind == WireEvent::Kind::Read ? " failed" : " dead";
    if (event.overlapped) text += " overlapped";
    return text;
}

std::optional<WireEvent> ParseWireEvent(const std::string& line) {
    static const std::array<std::pair<const char*, WireEvent::Kind>, 4> kKinds{{
        {"open", WireEvent::Kind::Open},
        {"close", WireEvent::Kind::Close},
        {"send", WireEvent::Kind::Send},
        {"read", WireEvent::Kind::Read},
    }};
    std::istringstream words(line);
    WireEvent event;
    std::string kind, handle;
    if (!(words >> event.timeMs >> kind >> handle) || handle.size() < 2 || handle[0] != '#') return std::nullopt;
    const auto known = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return kind == k.first; });
    if (known == kKinds.end()) return std::nullopt;
    event.kind = known->second;
    // stoul throws when no number follows the '#' or when it is too large.
    try {
        event.handle = static_cast<unsigned>(std::stoul(handle.substr(1)));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string word;
    while (words >> word) {
        // Flag words are taken out first, since the length check below would refuse them as bytes.
        if (word == "failed" || word == "dead") {
            event.ok = false;
            continue;
        }
        if (word == "overlapped") {
            event.overlapped = true;
            continue;
        }
        if (word.size() != 2) return std::nullopt;
        char* end = nullptr;
        const unsigned long byte = std::strtoul(word.c_str(), &end, 16);
        // strtoul stops at the first character that is not a hex digit, so "0G" is refused.
        if (end != word.c_str() + 2) return std::nullopt;
        event.bytes.push_back(static_cast<uint8_t>(byte));
    }
    return event;
}
