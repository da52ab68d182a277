#pragma once
// The texts the Windows tool and this program share are wide strings (calibration/, check/). On Linux a
// wchar_t holds a whole code point, so they convert without decoding.

#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char32_t), "wide texts are read as code points");

inline std::u32string CodePoints(std::wstring_view text) { return std::u32string(text.begin(), text.end()); }
