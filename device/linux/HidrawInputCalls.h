// The system calls that read a hidraw node's input reports, behind an interface so that tests can
// script them. Beside HidrawCalls, which opens the node and exchanges its feature reports.
#pragma once

#include <cstddef>
#include <cstdint>

class HidrawInputCalls {
public:
    virtual ~HidrawInputCalls() = default;
    // poll for input on `fd` up to `timeoutMs`: 1 when a report waits, 0 when none came, or -errno
    // (-EINTR when a signal cut the wait short).
    virtual int WaitForInput(int fd, int timeoutMs) = 0;
    // read: one whole input report, its id byte first where the device numbers its reports; or -errno.
    virtual int ReadInput(int fd, uint8_t* buffer, size_t length) = 0;
};

// The kernel's.
HidrawInputCalls& SystemHidrawInputCalls();
