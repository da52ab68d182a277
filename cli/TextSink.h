// Where the program's texts go: standard output or standard error, UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void Write(std::string_view utf8) = 0;
};

// The system's words for its error code: "Access is denied." for Windows' 5, "Permission denied" for
// Linux's EACCES.
using ErrorWords = std::function<std::string(uint32_t error)>;

// "error 5 (Access is denied.)"
std::string DescribeError(uint32_t error, const ErrorWords& words);
