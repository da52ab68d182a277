/*
 * Specialises doctest's StringMaker for the backend's types, so that a failed comparison prints
 * both sides as readable text. The specialisations for a list or an optional hand each value to
 * the one for the single type and add only the braces or the word "nothing". Most texts are built
 * as std::string and returned through c_str(); doctest's String copies the characters, so the
 * temporary may die at the return.
 */
#pragma once
// Lets doctest show the Linux backend's values in failed checks: the scripted system calls (kind,
// descriptor, path and bytes), what a uevent tells, and the ids and capabilities a listing gives.

#include "DevicePrinting.h"
#include "HidListing.h"
#include "HidrawNodes.h"
#include "ScriptedHidrawCalls.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace doctest {

template <>
struct StringMaker<ScriptedHidrawCalls::Call> {
    // Path and bytes appear only when the call has them: a close reads "close fd 7". A failed open
    // shows the negative errno in the place of the descriptor.
    static String convert(const ScriptedHidrawCalls::Call& call) {
        std::string text = call.kind + " fd " + std::to_string(call.fd);
        if (!call.path.empty()) text += " " + call.path;
        if (!call.bytes.empty())
            text += std::string(" ") + StringMaker<std::vector<uint8_t>>::convert(call.bytes).c_str();
        return text.c_str();
    }
};

template <>
struct StringMaker<std::vector<ScriptedHidrawCalls::Call>> {
    static String convert(const std::vector<ScriptedHidrawCalls::Call>& calls) {
        String text("{");
        // The separator goes before each call but the first, so no calls print as "{}".
        for (size_t i = 0; i < calls.size(); ++i)
            text += (i > 0 ? String(", ") : String()) + StringMaker<ScriptedHidrawCalls::Call>::convert(calls[i]);
        return text + String("}");
    }
};

template <>
struct StringMaker<std::optional<uint16_t>> {
    static String convert(const std::optional<uint16_t>& value) {
        // The temporary string lives until the return value has been built from its characters.
        return value ? device_printing::Hex(*value, 4).c_str() : "nothing";
    }
};

template <>
struct StringMaker<HidAttributes> {
    static String convert(const HidAttributes& a) {
        return ("vendor " + device_printing::Hex(a.vendorId, 4) + ", product " + device_printing::Hex(a.productId, 4) +
                ", version " + device_printing::Hex(a.versionNumber, 4))
            .c_str();
    }
};

template <>
struct StringMaker<HidCapabilities> {
    static String convert(const HidCapabilities& c) {
        return ("usage " + device_printing::UsageText(c.usage) + ", input " + std::to_string(c.inputReportLength) +
                ", output " + std::to_string(c.outputReportLength) + ", feature " +
                std::to_string(c.featureReportLength) + " bytes")
            .c_str();
    }
};

template <>
struct StringMaker<std::optional<HidAttributes>> {
    static String convert(const std::optional<HidAttributes>& a) {
        // Keeps absent attributes apart from attributes that are all zero.
        return a ? StringMaker<HidAttributes>::convert(*a) : String("nothing");
    }
};

template <>
struct StringMaker<std::optional<HidCapabilities>> {
    static String convert(const std::optional<HidCapabilities>& c) {
        return c ? StringMaker<HidCapabilities>::convert(*c) : String("nothing");
    }
};

template <>
struct StringMaker<HidUevent> {
    static String convert(const HidUevent& uevent) {
        std::string text = "ids ";
        // A uevent whose ids did not parse prints "ids none", which zero ids do not.
        if (const std::optional<HidIds>& ids = uevent.ids)
            text += device_printing::Hex(ids->bus, 4) + ":" + device_printing::Hex(ids->vendorId, 4) + ":" +
                    device_printing::Hex(ids->productId, 4);
        else
            text += "none";
        // The quotes make an empty name or place, or a space at its end, visible in the message.
        return (text + ", name \"" + uevent.name + "\", place \"" + uevent.phys + "\"").c_str();
    }
};

}  // namespace doctest
