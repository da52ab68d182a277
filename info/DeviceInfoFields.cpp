#include "DeviceInfoFields.h"

#include <cstdio>

namespace {

// Positions in the information string; 0 to 4 (report id, FF FF FF marker, unused) are not shown.
constexpr size_t kCpuType = 5;
constexpr size_t kHardwareType = 6;
constexpr size_t kBottomLampCountHigh = 7;
constexpr size_t kLeftLampCountHigh = 9;
constexpr size_t kBottomFirstLamp = 11;
constexpr size_t kLeftFirstLamp = 12;
constexpr size_t kFirmwareVersion = 13;
constexpr size_t kProductionDate = 14;  // four bytes
constexpr size_t kExtraInfo = 18;       // six bytes

// Each character carries one reply byte; anything above a byte is not the frame's.
unsigned ByteAt(const std::u16string& s, size_t position) { return s[position] & 0xFFu; }

std::string Decimal(unsigned value) { return std::to_string(value); }

// High byte first.
unsigned Word(const std::u16string& s, size_t position) { return ByteAt(s, position) * 256 + ByteAt(s, position + 1); }

std::string ProductionDate(const std::u16string& s) {
    char text[16];
    std::snprintf(text, sizeof(text), "%.2x%.2x-%.2x-%.2x", ByteAt(s, kProductionDate), ByteAt(s, kProductionDate + 1),
                  ByteAt(s, kProductionDate + 2), ByteAt(s, kProductionDate + 3));
    return text;
}

std::string ExtraInfo(const std::u16string& s) {
    char text[24];
    std::snprintf(text, sizeof(text), "%.2x-%.2x-%.2x-%.2x-%.2x-%.2x", ByteAt(s, kExtraInfo), ByteAt(s, kExtraInfo + 1),
                  ByteAt(s, kExtraInfo + 2), ByteAt(s, kExtraInfo + 3), ByteAt(s, kExtraInfo + 4),
                  ByteAt(s, kExtraInfo + 5));
    return text;
}

}  // namespace

std::optional<DeviceInfoFields> DecodeDeviceInfo(const std::u16string& s) {
    if (s.size() != kInformationStringLength) return std::nullopt;
    return DeviceInfoFields{
        Decimal(ByteAt(s, kCpuType)),
        Decimal(ByteAt(s, kHardwareType)),
        Decimal(Word(s, kBottomLampCountHigh)),
        Decimal(Word(s, kLeftLampCountHigh)),
        Decimal(ByteAt(s, kBottomFirstLamp)),
        Decimal(ByteAt(s, kLeftFirstLamp)),
        Decimal(ByteAt(s, kFirmwareVersion)),
        ProductionDate(s),
        ExtraInfo(s),
    };
}
