/*
 * Without a words function, or when its text comes out empty, the result is just "error 5".
 */
#include "TextSink.h"

#include "ShownText.h"

std::string DescribeError(uint32_t error, const ErrorWords& words) {
    const std::string text = words ? ShownText(words(error)) : std::string();
    return "error " + std::to_string(error) + (text.empty() ? std::string() : " (" + text + ")");
}
