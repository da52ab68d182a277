// The outcome of a call to the system: the system's own error code and its own words for it, both
// made by the platform layer that made the call (Windows: a Windows error code and FormatMessage's
// text; Linux: an errno value and strerror's), so that portable code can show an error, or tell that
// there was none, without knowing which system it runs on.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class SystemError {
public:
    SystemError() = default;  // the call succeeded
    // Code 0 means success on both systems; a failure has a code of its own.
    SystemError(uint32_t code, std::string words) : m_code(code), m_words(std::move(words)) {}

    bool Ok() const { return m_code == 0; }
    uint32_t Code() const { return m_code; }
    // Empty where the system has none for the code.
    const std::string& Words() const { return m_words; }

    friend bool operator==(const SystemError&, const SystemError&) = default;

private:
    uint32_t m_code = 0;
    std::string m_words;
};
