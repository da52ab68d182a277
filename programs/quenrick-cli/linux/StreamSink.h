#pragma once
// Standard output or error of the program: the texts go out as they are, UTF-8.

#include "TextSink.h"

class StreamSink final : public TextSink {
public:
    explicit StreamSink(int fd) : m_fd(fd) {}
    void Write(std::string_view utf8) override;

private:
    int m_fd;
};
