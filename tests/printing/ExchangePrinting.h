#pragma once
// Lets doctest show the exchanges' results and the system's errors in failed checks, where it would show
// "{?}", or a probe's value as a character: reset outcomes, probe values, information texts, the system's
// errors, lists of names. For test programs only.

#include "Exchanges.h"
#include "SystemError.h"
#include "Utf8.h"

#include <cstdint>
#include <doctest/doctest.h>
#include <optional>
#include <string>
#include <vector>

// doctest prints an enumeration as its number, whatever its StringMaker says; this overload, found by
// argument-dependent lookup, wins over that template.
inline doctest::String toString(ResetOutcome outcome) {
    switch (outcome) {
    case ResetOutcome::Acknowledged: return "Acknowledged";
    case ResetOutcome::Failed: return "Failed";
    case ResetOutcome::Stopped: return "Stopped";
    }
    return ("ResetOutcome " + std::to_string(static_cast<int>(outcome))).c_str();
}

namespace doctest {

template <>
struct StringMaker<std::nullopt_t> {
    static String convert(std::nullopt_t) { return "nothing"; }
};

template <>
struct StringMaker<std::optional<uint8_t>> {
    static String convert(const std::optional<uint8_t>& value) {
        return value ? std::to_string(*value).c_str() : "nothing";
    }
};

template <>
struct StringMaker<std::optional<ResetOutcome>> {
    static String convert(const std::optional<ResetOutcome>& outcome) {
        return outcome ? toString(*outcome) : "nothing";
    }
};

template <>
struct StringMaker<std::vector<std::string>> {
    static String convert(const std::vector<std::string>& texts) {
        String text("{");
        for (size_t i = 0; i < texts.size(); ++i) text += String(i > 0 ? ", \"" : "\"") + texts[i].c_str() + "\"";
        return text + String("}");
    }
};

template <>
struct StringMaker<std::optional<std::u16string>> {
    static String convert(const std::optional<std::u16string>& text) {
        return text ? ("\"" + Utf8FromUtf16(*text) + "\"").c_str() : "nothing";
    }
};

template <>
struct StringMaker<SystemError> {
    static String convert(const SystemError& error) {
        return error.Ok() ? "no error" : ("error " + std::to_string(error.Code()) + " (" + error.Words() + ")").c_str();
    }
};

template <>
struct StringMaker<std::vector<SystemError>> {
    static String convert(const std::vector<SystemError>& errors) {
        String text("{");
        for (size_t i = 0; i < errors.size(); ++i)
            text += (i > 0 ? String(", ") : String()) + StringMaker<SystemError>::convert(errors[i]);
        return text + String("}");
    }
};

}  // namespace doctest
