/*
 * Turns a Windows error code into UTF-8 text, returning the first language's message that is not
 * empty once trimmed.
 */
#include "SystemErrorWords.h"

#include "Utf8.h"

#include <windows.h>

namespace {

// English first; a system without English messages gives its own language.
constexpr DWORD kLanguages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)};
constexpr DWORD kMessageCapacity = 512;

}  // namespace

std::string SystemErrorWords(uint32_t error) {
    for (const DWORD language : kLanguages) {
        wchar_t message[kMessageCapacity];
        DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        language, message, kMessageCapacity, nullptr);
        // "Access is denied.\r\n" loses its last two characters here; a failed call gives length
        // 0, skips this loop and leads to the next language.
        while (length > 0 &&
               (message[length - 1] == L'\r' || message[length - 1] == L'\n' || message[length - 1] == L' '))
            --length;
        // On Windows wchar_t is 16 bits wide, so length counts UTF-16 units.
        if (length > 0) return Utf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(message), length));
    }
    return {};
}
