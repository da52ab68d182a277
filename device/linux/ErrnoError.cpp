#include "ErrnoError.h"

#include <cstring>

namespace {

constexpr size_t kMessageCapacity = 256;

}  // namespace

// The programs set no locale: the words are the C library's English ones.
SystemError ErrnoError(int error) {
    if (error == 0) return {};
    char message[kMessageCapacity];
    // The GNU strerror_r: it returns the text, in `message` or in a static string of its own.
    return {static_cast<uint32_t>(error), ::strerror_r(error, message, sizeof message)};
}
