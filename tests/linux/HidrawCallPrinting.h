#pragma once
// Lets doctest show the scripted system calls in failed checks: kind, descriptor, path and bytes.

#include "DevicePrinting.h"
#include "ScriptedHidrawCalls.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace doctest {

template <>
struct StringMaker<ScriptedHidrawCalls::Call> {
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
        for (size_t i = 0; i < calls.size(); ++i)
            text += (i > 0 ? String(", ") : String()) + StringMaker<ScriptedHidrawCalls::Call>::convert(calls[i]);
        return text + String("}");
    }
};

}  // namespace doctest
