/*
 * Writes UTF-8 text to a standard handle, converting it to UTF-16 only when the constructor found
 * a console behind it.
 */
#include "ConsoleSink.h"

#include <string>

ConsoleSink::ConsoleSink(DWORD standardHandle) : m_handle(::GetStdHandle(standardHandle)) {
    DWORD mode = 0;
    // GetConsoleMode fails for a file or a pipe, which is what tells them from a console; the mode
    // itself is not used.
    m_isConsole = m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(m_handle, &mode);
}

void ConsoleSink::Write(std::string_view utf8) {
    if (utf8.empty() || m_handle == nullptr || m_handle == INVALID_HANDLE_VALUE) return;
    const int length = static_cast<int>(utf8.size());
    if (!m_isConsole) {
        DWORD written = 0;
        ::WriteFile(m_handle, utf8.data(), static_cast<DWORD>(length), &written, nullptr);
        return;
    }
    // The explicit length keeps a terminator out of the count.
    const int wideLength = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), wideLength);
    DWORD written = 0;
    ::WriteConsoleW(m_handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}
