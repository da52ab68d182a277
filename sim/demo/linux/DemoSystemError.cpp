/*
 * Translates a simulated failure into an errno value, which ErrnoError turns into the SystemError
 * returned.
 */
#include "DemoSystemError.h"

#include "ErrnoError.h"

#include <cerrno>

SystemError DemoSystemError(SimulatedFailure failure) {
    switch (failure) {
    case SimulatedFailure::NoSuchReport: return ErrnoError(EPIPE);  // the device stalls the control transfer
    case SimulatedFailure::NotConnected: return ErrnoError(ENODEV);
    case SimulatedFailure::BufferRefused: return ErrnoError(EINVAL);
    case SimulatedFailure::CallFailed: return ErrnoError(EIO);
    case SimulatedFailure::OpenRefused: return ErrnoError(EACCES);
    case SimulatedFailure::Abandoned: return ErrnoError(ECANCELED);
    }
    // Reached by a value that no case names; it is reported like CallFailed.
    return ErrnoError(EIO);
}
