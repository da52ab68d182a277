#include "HidrawCalls.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The feature ioctls carry the length in their request number, in _IOC_SIZEBITS bits: a longer buffer
// cannot be asked for at all. The kernel answers a too long request with EINVAL; so does this.
constexpr size_t kMaxIoctlLength = _IOC_SIZEMASK;

int Result(int returned) { return returned < 0 ? -errno : returned; }

class KernelHidrawCalls final : public HidrawCalls {
public:
    int Open(const std::string& path) override { return Result(::open(path.c_str(), O_RDWR | O_CLOEXEC)); }

    // A close that fails still releases the descriptor on Linux; there is nothing to repeat.
    void Close(int fd) override { ::close(fd); }

    int SendFeatureReport(int fd, uint8_t* report, size_t length) override {
        if (length > kMaxIoctlLength) return -EINVAL;
        return Result(::ioctl(fd, HIDIOCSFEATURE(length), report));
    }

    int GetFeatureReport(int fd, uint8_t* buffer, size_t length) override {
        if (length > kMaxIoctlLength) return -EINVAL;
        return Result(::ioctl(fd, HIDIOCGFEATURE(length), buffer));
    }

    int Identify(int fd, NodeIdentity& identity) override {
        hidraw_devinfo info{};
        if (::ioctl(fd, HIDIOCGRAWINFO, &info) < 0) return -errno;
        struct stat status {};
        if (::fstat(fd, &status) < 0) return -errno;
        // The kernel keeps the ids in 16 bits; the structure's fields are signed only by their type.
        identity = NodeIdentity{HidIds{static_cast<uint16_t>(info.bustype), static_cast<uint16_t>(info.vendor),
                                       static_cast<uint16_t>(info.product)},
                                static_cast<uint64_t>(status.st_rdev)};
        return 0;
    }
};

}  // namespace

HidrawCalls& SystemHidrawCalls() {
    static KernelHidrawCalls calls;
    return calls;
}
