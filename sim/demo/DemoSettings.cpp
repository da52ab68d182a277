/*
 * Turns named text values into a DemoSettings. ReadDemoSettings asks the lookup it is given for
 * each name, so the text can come from whatever answers like an environment, and a name without a
 * value leaves its members at their defaults. The parsers ahead of it report text they can't use
 * as an empty optional, never as an error, and keep no state between calls.
 */
#include "DemoSettings.h"

#include "FrameSettings.h"

#include <cstdlib>

namespace {

constexpr size_t kHexDigitsPerByte = 2;
constexpr int kHexBase = 16;
constexpr uint8_t kBadInfoMarker = 0xFE;  // in byte 1 the reply is no information reply
constexpr int kDecimalBase = 10;
// The capabilities carry the declared feature report length in 16 bits.
constexpr long kLongestDeclarableReport = 0xFFFF;

// The length is checked first, so each substr below yields a full pair. Characters 2 and 3 make
// byte 1: "FE" there becomes 0xFE.
std::optional<Report24> ParseHexReport(const std::string& text) {
    if (text.size() != kLongReportLength * kHexDigitsPerByte) return std::nullopt;
    Report24 report{};
    for (size_t i = 0; i < report.size(); ++i) {
        const std::string pair = text.substr(i * kHexDigitsPerByte, kHexDigitsPerByte);
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, kHexBase);
        // strtol stops at the first character it can't read. For "4G" it stops after one, short of
        // the pair's end, and the whole report is refused.
        if (end != pair.c_str() + kHexDigitsPerByte) return std::nullopt;
        report[i] = static_cast<uint8_t>(value);
    }
    return report;
}

std::optional<long> ParseDecimal(const std::string& text, long largest) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, kDecimalBase);
    // Empty text needs its own test, because strtol reads it as 0 and leaves end on the
    // terminator. "12ms" fails on the leftover "m". A number too big for long comes back as the
    // largest long, which is above the limits used here.
    if (text.empty() || *end != '\0' || value < 0 || value > largest) return std::nullopt;
    return value;
}

std::optional<uint8_t> ParseByte(const std::string& text) {
    const std::optional<long> value = ParseDecimal(text, 0xFF);
    if (!value) return std::nullopt;
    return static_cast<uint8_t>(*value);
}

// A declared feature report length, 1..65535; 0 for anything else (no length declared).
size_t ParseReportLength(const std::string& text) {
    return static_cast<size_t>(ParseDecimal(text, kLongestDeclarableReport).value_or(0));
}

constexpr size_t kHexDigitsPerUnit = 4;

// UTF-16 units, four hexadecimal digits each; nullopt for anything else.
std::optional<std::u16string> ParseHexUnits(const std::string& text) {
    // Empty text passes and gives an empty string, not nullopt, so a product variable set to
    // nothing differs from one not set. "00E903A9" gives two units, 0x00E9 and 0x03A9.
    if (text.size() % kHexDigitsPerUnit != 0) return std::nullopt;
    std::u16string units;
    for (size_t i = 0; i < text.size(); i += kHexDigitsPerUnit) {
        const std::string digits = text.substr(i, kHexDigitsPerUnit);
        char* end = nullptr;
        const long value = std::strtol(digits.c_str(), &end, kHexBase);
        if (end != digits.c_str() + kHexDigitsPerUnit) return std::nullopt;
        units += static_cast<char16_t>(value);
    }
    return units;
}

}  // namespace

DemoSettings ReadDemoSettings(const EnvironmentLookup& lookup) {
    DemoSettings settings;
    if (const auto ack = lookup("QUENRICK_DEMO_ACK")) {
        if (*ack == "auto") settings.touch = DemoSettings::Touch::Automatic;
        if (*ack == "instant") settings.touch = DemoSettings::Touch::Instant;
        if (*ack == "never") settings.touch = DemoSettings::Touch::Never;
    }
    if (const auto reset = lookup("QUENRICK_DEMO_RESET")) {
        if (*reset == "never") settings.reset = ResetBehaviour::Never;
        if (*reset == "wrong-last-byte") settings.reset = ResetBehaviour::WrongLastByte;
    }
    if (const auto probe = lookup("QUENRICK_DEMO_PROBE")) {
        // At most one of the two takes effect: "silent" is no number, and a number is not
        // "silent". "300" is neither, so the default stays.
        settings.probeSilent = *probe == "silent";
        settings.probeValue = ParseByte(*probe);
    }
    if (const auto info = lookup("QUENRICK_DEMO_INFO")) {
        settings.infoSilent = *info == "silent";
        if (*info == "bad") {
            Report24 bad = DefaultInfoReply();
            bad[kInfoMarkerFirst] = kBadInfoMarker;
            settings.infoReply = bad;
        } else {
            // "silent" comes through here too. Its length is wrong for a report, so infoReply
            // stays empty and infoSilent alone counts.
            settings.infoReply = ParseHexReport(*info);
        }
    }
    if (const auto call = lookup("QUENRICK_DEMO_CALL_MS")) {
        if (const std::optional<long> ms = ParseDecimal(*call, kLongestCallDuration.count()))
            settings.callDuration = std::chrono::milliseconds(*ms);
    }
    if (const auto length = lookup("QUENRICK_DEMO_FEATURE_LENGTH"))
        settings.featureReportLength = ParseReportLength(*length);
    if (const auto record = lookup("QUENRICK_DEMO_RECORD")) settings.recordPath = *record;
    if (const auto product = lookup("QUENRICK_DEMO_PRODUCT")) settings.productString = ParseHexUnits(*product);
    if (const auto control = lookup("QUENRICK_DEMO_CONTROL")) settings.controlPath = *control;
    return settings;
}
