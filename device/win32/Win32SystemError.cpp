/*
 * Turns a Windows error code into a SystemError that pairs the number with the system's message
 * text, asked for in US English and then in the default language.
 */
#include "Win32SystemError.h"

#include "Utf8.h"

#include <windows.h>
#include <string>
#include <string_view>

namespace {

// English first; a system without English messages gives its own language.
constexpr DWORD kLanguages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)};
constexpr DWORD kMessageCapacity = 512;

std::string SystemWords(uint32_t code) {
    for (const DWORD language : kLanguages) {
        wchar_t message[kMessageCapacity];
        // No insert arguments are passed, so placeholders such as %1 must stay in the text
        // unexpanded. "Access is denied.\r\n" comes back as 19 units and is trimmed to 17.
        DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        language, message, kMessageCapacity, nullptr);
        while (length > 0 &&
               (message[length - 1] == L'\r' || message[length - 1] == L'\n' || message[length - 1] == L' '))
            --length;
        if (length > 0) return Utf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(message), length));
    }
    // Neither language had a message; the caller still gets the number.
    return {};
}

}  // namespace

SystemError Win32SystemError(uint32_t code) {
    if (code == ERROR_SUCCESS) return {};
    return {code, SystemWords(code)};
}
