#pragma once
// A stand-in for hid.dll, of the tests' own making: it defines the hid.dll functions the Win32
// interface calls, so that a test linking it instead of hid.dll sees every buffer handed to the system.
// One process-wide state, reset by each test.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FakeHid {
    // What the capabilities say. No preparsed data: HidD_GetPreparsedData fails.
    bool hasPreparsedData = true;
    bool capsSucceed = true;
    uint16_t usagePage = 0xFF00;
    uint16_t usage = 0x0001;
    uint16_t featureReportByteLength = 0;
    // What HidD_GetProductString writes, zero added when it fits; nullopt: it fails.
    std::optional<std::u16string> productString;

    // What HidD_GetFeature does: succeeds writing `reply` (cut to the buffer), or fails leaving junk in
    // the buffer.
    bool readSucceeds = true;
    std::vector<uint8_t> reply;

    // What the interface did: the buffers handed to HidD_SetFeature and HidD_GetFeature (as they came
    // in, before any reply), and the preparsed data fetched and freed.
    std::vector<std::vector<uint8_t>> setFeatureBuffers;
    std::vector<std::vector<uint8_t>> getFeatureBuffers;
    int preparsedDataFetched = 0;
    int preparsedDataFreed = 0;
};

// The state the fake functions read and write.
FakeHid& TheFakeHid();
