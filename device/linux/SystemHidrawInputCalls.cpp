#include "HidrawInputCalls.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

class KernelHidrawInputCalls final : public HidrawInputCalls {
public:
    int WaitForInput(int fd, int timeoutMs) override {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, timeoutMs);
        if (ready < 0) return -errno;
        // A node whose device is gone wakes the wait with POLLHUP or POLLERR: its read says why.
        return ready;
    }

    int ReadInput(int fd, uint8_t* buffer, size_t length) override {
        const ssize_t read = ::read(fd, buffer, length);
        return read < 0 ? -errno : static_cast<int>(read);
    }
};

}  // namespace

HidrawInputCalls& SystemHidrawInputCalls() {
    static KernelHidrawInputCalls calls;
    return calls;
}
