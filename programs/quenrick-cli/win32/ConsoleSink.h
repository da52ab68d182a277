#pragma once
// Standard output or error of a console program: on a console through its wide-character output, so
// that any character shows whatever the console's code page; redirected to a file or a pipe, UTF-8.

#include "TextSink.h"

#include <windows.h>

class ConsoleSink final : public TextSink {
public:
    explicit ConsoleSink(DWORD standardHandle);
    void Write(std::string_view utf8) override;

private:
    HANDLE m_handle;
    bool m_isConsole;
};
