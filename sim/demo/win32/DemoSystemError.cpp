/*
 * Translates a simulated failure into a Win32 error code, which Win32SystemError turns into the
 * SystemError returned.
 */
#include "DemoSystemError.h"

#include "Win32SystemError.h"

#include <windows.h>

SystemError DemoSystemError(SimulatedFailure failure) {
    switch (failure) {
    case SimulatedFailure::NoSuchReport: return Win32SystemError(ERROR_INVALID_FUNCTION);
    case SimulatedFailure::NotConnected: return Win32SystemError(ERROR_DEVICE_NOT_CONNECTED);
    case SimulatedFailure::BufferRefused: return Win32SystemError(ERROR_INVALID_PARAMETER);
    case SimulatedFailure::CallFailed: return Win32SystemError(ERROR_GEN_FAILURE);
    case SimulatedFailure::OpenRefused: return Win32SystemError(ERROR_ACCESS_DENIED);
    case SimulatedFailure::Abandoned: return Win32SystemError(ERROR_OPERATION_ABORTED);
    }
    // Reached by a value that no case names; it gets the same general failure as CallFailed.
    return Win32SystemError(ERROR_GEN_FAILURE);
}
