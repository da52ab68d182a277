/*
 * Turns device values into text in two layers: the functions in device_printing build a
 * std::string, and the StringMaker specialisations in doctest's namespace wrap them as doctest's
 * String. Collections, verdicts and bytes in vectors share one list format and differ in the
 * function that shows an element. doctest chooses a specialisation at compile time by the type of
 * the checked value, so a test must include this header before its first check on such a type.
 */
#pragma once
// Lets doctest show the device core's values in failed checks, where it would show "{?}": usages,
// collections with their feature reports, verdicts, bytes. For test programs only.

#include "HidInterface.h"
#include "InterfaceVerdicts.h"
#include "ReportDescriptor.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <doctest/doctest.h>
#include <optional>
#include <string>
#include <vector>

namespace device_printing {

// digits is a minimum width filled with zeros: Hex(0x1F, 4) gives "001F", while Hex(0x1FF7, 2)
// still gives "1FF7".
inline std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// show must return std::string, because the separator before it is a plain character pointer. An
// empty vector gives "{}".
template <typename T, typename Show>
doctest::String List(const std::vector<T>& values, Show show) {
    std::string text = "{";
    for (size_t i = 0; i < values.size(); ++i) text += (i > 0 ? ", " : "") + show(values[i]);
    return (text + "}").c_str();
}

inline std::string UsageText(const HidUsage& usage) { return Hex(usage.usagePage, 4) + "/" + Hex(usage.usage, 4); }

inline std::string CollectionText(const HidCollection& collection) {
    std::string text = UsageText(collection.usage) + " type " + std::to_string(collection.type) + " features [";
    // The id is hexadecimal and the length decimal, as in "FF00/0001 type 1 features [id 10: 24
    // bytes]".
    for (size_t i = 0; i < collection.featureReports.size(); ++i)
        text += (i > 0 ? ", " : "") + std::string("id ") + Hex(collection.featureReports[i].reportId, 2) + ": " +
                std::to_string(collection.featureReports[i].length) + " bytes";
    return text + "]";
}

}  // namespace device_printing

namespace doctest {

template <>
struct StringMaker<HidUsage> {
    static String convert(const HidUsage& usage) { return device_printing::UsageText(usage).c_str(); }
};

template <>
struct StringMaker<std::optional<HidUsage>> {
    static String convert(const std::optional<HidUsage>& usage) {
        // The temporary string lives until the returned String has copied its characters.
        return usage ? device_printing::UsageText(*usage).c_str() : "nothing";
    }
};

template <>
struct StringMaker<std::optional<size_t>> {
    static String convert(const std::optional<size_t>& value) {
        return value ? std::to_string(*value).c_str() : "nothing";
    }
};

template <>
struct StringMaker<HidCollection> {
    static String convert(const HidCollection& collection) {
        return device_printing::CollectionText(collection).c_str();
    }
};

template <>
struct StringMaker<std::vector<HidCollection>> {
    static String convert(const std::vector<HidCollection>& collections) {
        return device_printing::List(collections, device_printing::CollectionText);
    }
};

template <>
struct StringMaker<std::vector<InterfaceVerdict>> {
    static String convert(const std::vector<InterfaceVerdict>& verdicts) {
        // A verdict prints as its number in the enumeration.
        return device_printing::List(verdicts, [](InterfaceVerdict v) { return std::to_string(static_cast<int>(v)); });
    }
};

template <>
struct StringMaker<std::vector<uint8_t>> {
    static String convert(const std::vector<uint8_t>& bytes) {
        return device_printing::List(bytes, [](uint8_t b) { return device_printing::Hex(b, 2); });
    }
};

template <size_t N>
struct StringMaker<std::array<uint8_t, N>> {
    // Copied into a vector so that both byte containers print alike.
    static String convert(const std::array<uint8_t, N>& bytes) {
        return StringMaker<std::vector<uint8_t>>::convert(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
};

}  // namespace doctest
