/*
 * Passes feature reports through to the wrapped device and writes one trace line after each
 * exchange. SetFeature and GetFeature call the device first, so the line can carry the outcome,
 * which the caller gets back unchanged. Both share WriteLine, which builds the whole line before a
 * single write to the sink.
 */
#include "TracingHidInterface.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

TracingHidInterface::TracingHidInterface(HidInterface& device, TextSink& trace, Milliseconds sinceStart)
    : m_device(device), m_trace(trace), m_sinceStart(std::move(sinceStart)) {}

SystemError TracingHidInterface::SetFeature(const uint8_t* report, size_t length) {
    SystemError outcome = m_device.SetFeature(report, length);
    WriteLine("send", report, length, outcome);
    return outcome;
}

SystemError TracingHidInterface::GetFeature(uint8_t* buffer, size_t length) {
    SystemError outcome = m_device.GetFeature(buffer, length);
    // A failed read leaves the buffer as it was: its bytes are not the device's.
    WriteLine("read", outcome.Ok() ? buffer : nullptr, length, outcome);
    return outcome;
}

void TracingHidInterface::WriteLine(const char* direction, const uint8_t* bytes, size_t length,
                                    const SystemError& outcome) {
    // The length handed to the system: the report, padded to the length the collection declares.
    const size_t bufferLength = std::max(length, m_device.DeclaredFeatureLength());
    char head[48];
    // At most 20 digits of time, a four-letter direction and 10 digits of length make 41
    // characters, which fit with the terminator.
    std::snprintf(head, sizeof head, "%6llu ms  %s %2u ", static_cast<unsigned long long>(m_sinceStart()), direction,
                  static_cast<unsigned>(bufferLength));
    std::string line = head;
    if (bytes) {
        // Only the caller's bytes are printed: a 3-byte report with a declared length of 24 shows
        // 24, then three pairs.
        for (size_t i = 0; i < length; ++i) {
            char pair[4];
            std::snprintf(pair, sizeof pair, " %02X", static_cast<unsigned>(bytes[i]));
            line += pair;
        }
    }
    if (!outcome.Ok()) line += "  failed: " + DescribeError(outcome);
    m_trace.Write(line + "\n");
}
