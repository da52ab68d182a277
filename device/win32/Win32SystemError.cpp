#include "Win32SystemError.h"

#include <windows.h>
#include <string>

namespace {

// English first; a system without English messages gives its own language.
constexpr DWORD kLanguages[] = {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)};
constexpr DWORD kMessageCapacity = 512;

// The system's UTF-16 message as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8Message(const wchar_t* message, int length) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, message, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, message, length, text.data(), size, nullptr, nullptr);
    return text;
}

std::string SystemWords(uint32_t code) {
    for (const DWORD language : kLanguages) {
        wchar_t message[kMessageCapacity];
        DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        language, message, kMessageCapacity, nullptr);
        while (length > 0 &&
               (message[length - 1] == L'\r' || message[length - 1] == L'\n' || message[length - 1] == L' '))
            --length;
        if (length > 0) return Utf8Message(message, static_cast<int>(length));
    }
    return {};
}

}  // namespace

SystemError Win32SystemError(uint32_t code) {
    if (code == ERROR_SUCCESS) return {};
    return {code, SystemWords(code)};
}
