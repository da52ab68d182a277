#include "WireEvent.h"

#include <cstdio>

std::string FormatBytes(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (uint8_t byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(byte));
        if (!text.empty())
            text += ' ';
        text += pair;
    }
    return text;
}

std::string Describe(const WireEvent& event)
{
    static const char* const kNames[] = {"open", "close", "send", "read"};
    std::string text = std::to_string(event.timeMs) + ' ' + kNames[static_cast<int>(event.kind)] + " #" +
                       std::to_string(event.handle);
    if (!event.bytes.empty())
        text += ' ' + FormatBytes(event.bytes);
    if (!event.ok)
        text += event.kind == WireEvent::Kind::Read ? " failed" : " dead";
    return text;
}
