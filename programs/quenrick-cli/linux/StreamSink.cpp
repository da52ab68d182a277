#include "StreamSink.h"

#include <cerrno>
#include <unistd.h>

// Written whole: a pipe may take a long text in pieces, and a signal may interrupt a write. A reader
// that went away (EPIPE) or a full disk ends the writing; the exit code still tells the result.
void StreamSink::Write(std::string_view utf8) {
    while (!utf8.empty()) {
        const ssize_t written = ::write(m_fd, utf8.data(), utf8.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        utf8.remove_prefix(static_cast<size_t>(written));
    }
}
