/*
 * Turns EACCES into advice that names the udev rule, and any other error into an empty string.
 */
#include "OpenErrorHint.h"

#include <cerrno>

std::string OpenErrorHint(const SystemError& error) {
    if (error.Code() != EACCES) return {};
    return std::string("only root may open it; the udev rule ") + kUdevRuleName +
           " (in /usr/lib/udev/rules.d, installed with the package) gives it to the logged-in user: "
           "install it, then unplug and plug in the frame";
}
