// The program's texts are UTF-8 inside; the system gives UTF-16 (device paths, arguments), and the shared
// wide texts are code points where wchar_t is 32 bits wide (Linux).
#pragma once

#include <string>
#include <string_view>

// A lone surrogate, which UTF-8 cannot carry, becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);
// Code points outside Unicode, and surrogates, become U+FFFD.
std::string Utf8FromUtf32(std::u32string_view text);
// Bytes the system or a device hands over, read as UTF-8: each byte that starts no well-formed sequence
// (a stray continuation byte, a sequence cut short, an overlong form, a surrogate, a value beyond
// Unicode) becomes U+FFFD.
std::u32string Utf32FromUtf8(std::string_view bytes);
