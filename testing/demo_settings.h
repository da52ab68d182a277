#pragma once
// The names of the demo programs' settings: environment variables that tell their simulated frame how to
// behave, where to record its traffic and whether its cable is in.

namespace e2e {

inline constexpr wchar_t kDemoAck[] = L"QUENRICK_DEMO_ACK";
inline constexpr wchar_t kDemoReset[] = L"QUENRICK_DEMO_RESET";
inline constexpr wchar_t kDemoProbe[] = L"QUENRICK_DEMO_PROBE";
inline constexpr wchar_t kDemoInfo[] = L"QUENRICK_DEMO_INFO";
inline constexpr wchar_t kDemoCallMs[] = L"QUENRICK_DEMO_CALL_MS";
inline constexpr wchar_t kDemoFeatureLength[] = L"QUENRICK_DEMO_FEATURE_LENGTH";
inline constexpr wchar_t kDemoRecord[] = L"QUENRICK_DEMO_RECORD";
inline constexpr wchar_t kDemoControl[] = L"QUENRICK_DEMO_CONTROL";

// When the frame captures a point (QUENRICK_DEMO_ACK).
inline constexpr wchar_t kAcksByItself[] = L"auto";    // by itself, after about three status reports
inline constexpr wchar_t kAcksWhileHeld[] = L"touch";  // while the left mouse button is held, as a finger
inline constexpr wchar_t kAcksAtOnce[] = L"instant";   // at the first status test
inline constexpr wchar_t kNeverAcks[] = L"never";
// A reset the frame never answers (QUENRICK_DEMO_RESET).
inline constexpr wchar_t kResetNeverAnswered[] = L"never";
// A probe or an information query the frame never answers (QUENRICK_DEMO_PROBE, QUENRICK_DEMO_INFO).
inline constexpr wchar_t kSilent[] = L"silent";

}  // namespace e2e
