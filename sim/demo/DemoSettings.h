#pragma once
// How the demo's simulated frame behaves, from environment variables of the demo program (the real
// program has no settings of this kind). Unknown values keep the default.
//
//   QUENRICK_DEMO_ACK      touch (default: a point is captured while the left mouse button is held),
//                          auto (captured by itself after a short hold), instant (captured at once), never
//   QUENRICK_DEMO_RESET    ack (default), never, wrong-last-byte
//   QUENRICK_DEMO_PROBE    the probe's value 0..255, or silent
//   QUENRICK_DEMO_INFO     48 hexadecimal digits of the information reply, silent, or bad (byte 1 is FE)
//   QUENRICK_DEMO_CALL_MS  how long each feature call takes, 0..10000 milliseconds (default 0)
//   QUENRICK_DEMO_FEATURE_LENGTH  the feature report length in bytes (1..65535) the frame declares, as
//                          Windows applies it: shorter buffers are refused, longer ones cut. Default: none
//   QUENRICK_DEMO_RECORD   a file that receives one line per handle opened or closed, report sent and read,
//                          stamped with the steady clock's milliseconds, which other processes share
//   QUENRICK_DEMO_PRODUCT  the product string the frame reports, as hexadecimal UTF-16 units, four digits
//                          each (any unit, so that a test can hand over what a device may). Default: none
//   QUENRICK_DEMO_CONTROL  a file whose first word, read at each discovery, plugs the frame in
//                          ("plugged") or takes it out ("unplugged")

#include "FrameBehaviour.h"
#include "Reports.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// The slowest feature call the demo can be told to simulate: a stalled frame.
inline constexpr std::chrono::milliseconds kLongestCallDuration{10000};

// Status reports (about 200 ms apart) after which an automatic touch counts as held long enough.
inline constexpr unsigned kAutomaticHoldStatusReports = 3;

struct DemoSettings {
    enum class Touch { MouseButton, Automatic, Instant, Never };
    Touch touch = Touch::MouseButton;
    ResetBehaviour reset = ResetBehaviour::Acknowledge;
    std::optional<uint8_t> probeValue;  // nullopt: the frame's own value
    bool probeSilent = false;
    std::optional<Report24> infoReply;  // nullopt: the frame's own information, unless silent
    bool infoSilent = false;
    std::chrono::milliseconds callDuration{0};
    size_t featureReportLength = 0;  // 0: the frame declares none
    std::string recordPath;
    std::string controlPath;
    std::optional<std::u16string> productString;
};

using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

DemoSettings ReadDemoSettings(const EnvironmentLookup& lookup);
