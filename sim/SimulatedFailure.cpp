/*
 * Gives each simulated failure a fallback error made of its number and a short name.
 */
#include "SimulatedFailure.h"

#include <cstdint>

namespace {

const char* FailureName(SimulatedFailure failure) {
    switch (failure) {
    case SimulatedFailure::NoSuchReport: return "no such report";
    case SimulatedFailure::NotConnected: return "device not connected";
    case SimulatedFailure::BufferRefused: return "buffer refused";
    case SimulatedFailure::CallFailed: return "call failed";
    case SimulatedFailure::OpenRefused: return "open refused";
    case SimulatedFailure::Abandoned: return "abandoned";
    }
    // Reached only by a value that matches no enumerator.
    return "";
}

}  // namespace

SystemError OwnSimulatedError(SimulatedFailure failure) {
    // NoSuchReport, enumerator 0, gives 1; no failure listed yields 0.
    return {static_cast<uint32_t>(failure) + 1, FailureName(failure)};
}
