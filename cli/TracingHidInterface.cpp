/*
 * Passes each feature call to the wrapped device first, then writes one trace line about it: time,
 * direction, length, bytes and any error.
 */
#include "TracingHidInterface.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

TracingHidInterface::TracingHidInterface(HidInterface& device, TextSink& trace, Milliseconds sinceStart,
                                         ErrorWords words)
    : m_device(device), m_trace(trace), m_sinceStart(std::move(sinceStart)), m_words(std::move(words)) {}

void TracingHidInterface::SetFeature(const uint8_t* report, size_t length) {
    m_device.SetFeature(report, length);
    // SetFeature returns nothing, so success is read from LastCallError before another call on the
    // device can replace it.
    WriteLine("send", report, length, m_device.LastCallError() == 0);
}

bool TracingHidInterface::GetFeature(uint8_t* buffer, size_t length) {
    const bool read = m_device.GetFeature(buffer, length);
    // A failed read leaves the buffer as it was: its bytes are not the device's.
    WriteLine("read", read ? buffer : nullptr, length, read);
    return read;
}

void TracingHidInterface::WriteLine(const char* direction, const uint8_t* bytes, size_t length, bool succeeded) {
    // The length handed to the system: the report, padded to the length the collection declares.
    const size_t bufferLength = std::max(length, m_device.DeclaredFeatureLength());
    // Room for the longest head: 20 digits of time, 10 of length and the fixed text come to 41
    // characters.
    char head[48];
    std::snprintf(head, sizeof head, "%6llu ms  %s %2u ", static_cast<unsigned long long>(m_sinceStart()), direction,
                  static_cast<unsigned>(bufferLength));
    std::string line = head;
    if (bytes) {
        // Shows the report's own bytes without the padding: 3 bytes in a collection declaring 64
        // give "64" and three pairs.
        for (size_t i = 0; i < length; ++i) {
            char pair[4];
            std::snprintf(pair, sizeof pair, " %02X", static_cast<unsigned>(bytes[i]));
            line += pair;
        }
    }
    if (!succeeded) line += "  failed: " + DescribeError(m_device.LastCallError(), m_words);
    m_trace.Write(line + "\n");
}
