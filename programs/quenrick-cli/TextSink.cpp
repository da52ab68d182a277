/*
 * Words a system error as its code, followed by the system's text in parentheses unless that text
 * is empty.
 */
#include "TextSink.h"

#include "ShownText.h"

std::string DescribeError(const SystemError& error) {
    const std::string text = ShownText(error.Words());
    return "error " + std::to_string(error.Code()) + (text.empty() ? std::string() : " (" + text + ")");
}
