#pragma once
// The harness reports its own failures (a window that never answers, a program that cannot start) as
// exceptions, so that doctest names them in the failing test instead of a later check failing obscurely.

#include <stdexcept>
#include <string_view>

namespace e2e {

class HarnessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws a HarnessError naming the failed action and its Win32 error code.
[[noreturn]] void ThrowWin32Error(std::string_view action, unsigned long error);
// The same with the calling thread's last error; `action` must be built without Win32 calls, which
// could overwrite that error.
[[noreturn]] void ThrowLastError(std::string_view action);

}  // namespace e2e
