// The system calls of the hidraw backend, behind an interface so that tests can script them: a test
// plays the kernel's answers (EACCES, EPIPE, ENODEV, EINTR, short replies) without a device.
#pragma once

#include "NodeIdentity.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

class HidrawCalls {
public:
    virtual ~HidrawCalls() = default;

    // Each returns what the system call returns, or -errno when it fails.
    // open(path, O_RDWR | O_CLOEXEC): a file descriptor.
    virtual int Open(const std::string& path) = 0;
    virtual void Close(int fd) = 0;
    // ioctl HIDIOCSFEATURE(length) and HIDIOCGFEATURE(length): the bytes transferred. Byte 0 of the
    // buffer is the report id.
    virtual int SendFeatureReport(int fd, uint8_t* report, size_t length) = 0;
    virtual int GetFeatureReport(int fd, uint8_t* buffer, size_t length) = 0;
    // ioctl HIDIOCGRAWINFO and fstat's st_rdev: who the opened node is. 0, or -errno.
    virtual int Identify(int fd, NodeIdentity& identity) = 0;
};

// The kernel's.
HidrawCalls& SystemHidrawCalls();

// Repeats a call that a signal interrupted before it did anything.
template <typename Call>
int RetryInterrupted(Call call) {
    int result;
    do {
        result = call();
    } while (result == -EINTR);
    return result;
}
