// What a command writes, kept as text for the tests of the command line to compare.
#pragma once

#include "TextSink.h"

#include <string>
#include <string_view>

class StringSink final : public TextSink {
public:
    void Write(std::string_view utf8) override { text += utf8; }
    std::string text;
};
