#pragma once
// The decoding of the frame's 24-character information string into the nine values the information
// dialog shows.

#include <array>
#include <optional>
#include <string>

inline constexpr size_t kInformationStringLength = 24;
inline constexpr size_t kDeviceInfoFieldCount = 9;

// In the order of the value controls: processor type, hardware type, lamps on the bottom edge, lamps on
// the left edge, first lamp of the bottom edge, first lamp of the left edge, firmware version,
// production date, extra information.
using DeviceInfoFields = std::array<std::string, kDeviceInfoFieldCount>;

// nullopt when the string is not exactly 24 characters long.
std::optional<DeviceInfoFields> DecodeDeviceInfo(const std::u16string& information);
