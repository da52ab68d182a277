#pragma once
// The names of the demo programs' settings: environment variables that tell their simulated frame how to
// behave, where to record its traffic and whether its cable is in.

// Wide on Windows, as CreateProcessW's environment block is; bytes on Linux, as the environment is there.
#ifdef _WIN32
#define QUENRICK_DEMO_TEXT(text) L##text
using DemoSettingChar = wchar_t;
#else
#define QUENRICK_DEMO_TEXT(text) text
using DemoSettingChar = char;
#endif

namespace e2e {

inline constexpr DemoSettingChar kDemoAck[] = QUENRICK_DEMO_TEXT("QUENRICK_DEMO_ACK");
inline constexpr DemoSettingChar kDemoReset[] = QUENRICK_DEMO_TEXT("QUENRICK_DEMO_RESET");
inline constexpr DemoSettingChar kDemoProbe[] = QUENRICK_DEMO_TEXT("QUENRICK_DEMO_PROBE");
inline constexpr DemoSettingChar kDemoInfo[] = QUENRICK_DEMO_TEXT("QUENRICK_DEMO_INFO");
inline constexpr DemoSettingChar kDemoCallMs[] = QUENRICK_DEMO_TEXT("QUENRICK_DEMO_CALL_MS");
inline constexpr DemoSettingChar kDemoFeatureLength[] = QUENRICK_DEMO_TEXT("QUENRICK_DEMO_FEATURE_LENGTH");
inline constexpr DemoSettingChar kDemoRecord[] = QUENRICK_DEMO_TEXT("QUENRICK_DEMO_RECORD");
inline constexpr DemoSettingChar kDemoControl[] = QUENRICK_DEMO_TEXT("QUENRICK_DEMO_CONTROL");
inline constexpr DemoSettingChar kDemoProduct[] = QUENRICK_DEMO_TEXT("QUENRICK_DEMO_PRODUCT");

// When the frame captures a point (QUENRICK_DEMO_ACK): by itself, after about three status reports;
// while the left mouse button is held, as a finger; at the first status test; never.
inline constexpr DemoSettingChar kAcksByItself[] = QUENRICK_DEMO_TEXT("auto");
inline constexpr DemoSettingChar kAcksWhileHeld[] = QUENRICK_DEMO_TEXT("touch");
inline constexpr DemoSettingChar kAcksAtOnce[] = QUENRICK_DEMO_TEXT("instant");
inline constexpr DemoSettingChar kNeverAcks[] = QUENRICK_DEMO_TEXT("never");
// A reset the frame never answers (QUENRICK_DEMO_RESET).
inline constexpr DemoSettingChar kResetNeverAnswered[] = QUENRICK_DEMO_TEXT("never");
// A probe or an information query the frame never answers (QUENRICK_DEMO_PROBE, QUENRICK_DEMO_INFO).
inline constexpr DemoSettingChar kSilent[] = QUENRICK_DEMO_TEXT("silent");
// Feature calls that take 10 s each, the longest the demo simulates: a stalled frame (QUENRICK_DEMO_CALL_MS).
inline constexpr DemoSettingChar kStalledCall[] = QUENRICK_DEMO_TEXT("10000");

}  // namespace e2e
