// Where the program's texts go: standard output or standard error, UTF-8.
#pragma once

#include "SystemError.h"

#include <functional>
#include <string>
#include <string_view>

class TextSink {
public:
    virtual ~TextSink() = default;
    virtual void Write(std::string_view utf8) = 0;
};

// Advice for an error that the system's words alone do not give; empty when there is none.
using ErrorHint = std::function<std::string(const SystemError& error)>;

// "error 5 (Access is denied.)": the code and the system's words, made safe to print.
std::string DescribeError(const SystemError& error);
