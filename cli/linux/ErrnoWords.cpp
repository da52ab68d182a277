#include "ErrnoWords.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr size_t kMessageCapacity = 256;

}  // namespace

// The program sets no locale: the words are the C library's English ones.
std::string ErrnoWords(uint32_t error) {
    char message[kMessageCapacity];
    // The GNU strerror_r: it returns the text, in `message` or in a static string of its own.
    return ::strerror_r(static_cast<int>(error), message, sizeof message);
}

std::string OpenErrorHint(uint32_t error) {
    if (error != EACCES) return {};
    return std::string("only root may open it; the udev rule ") + kUdevRuleName +
           " (in /usr/lib/udev/rules.d, installed with the package) gives it to the logged-in user: "
           "install it, then unplug and plug in the frame";
}
