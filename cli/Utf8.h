// The program's texts are UTF-8 inside; the system gives UTF-16 (device paths, arguments).
#pragma once

#include <string>
#include <string_view>

// A lone surrogate, which UTF-8 cannot carry, becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
