// `--trace`: every feature report sent to and read from the frame, as one line on standard error each:
// milliseconds since the program started, direction, the length of the buffer handed to the system (the
// report padded to the collection's declared length), the report's bytes, and the error of a failed call.
#pragma once

#include "HidInterface.h"
#include "TextSink.h"

#include <functional>

class TracingHidInterface final : public HidInterface {
public:
    using Milliseconds = std::function<uint64_t()>;

    TracingHidInterface(HidInterface& device, TextSink& trace, Milliseconds sinceStart);

    std::optional<uint16_t> VendorId() override { return m_device.VendorId(); }
    std::optional<HidUsage> TopLevelUsage() override { return m_device.TopLevelUsage(); }
    SystemError SetFeature(const uint8_t* report, size_t length) override;
    SystemError GetFeature(uint8_t* buffer, size_t length) override;
    size_t DeclaredFeatureLength() const override { return m_device.DeclaredFeatureLength(); }
    std::u16string Path() const override { return m_device.Path(); }
    void Abandon() override { m_device.Abandon(); }

private:
    // "   200 ms  send 24  10 8C 8D 00 ...", then "  failed: error ..." when the call failed; no bytes
    // when `bytes` is null.
    void WriteLine(const char* direction, const uint8_t* bytes, size_t length, const SystemError& outcome);

    HidInterface& m_device;
    TextSink& m_trace;
    Milliseconds m_sinceStart;
};
