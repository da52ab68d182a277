#pragma once
// What the demo's simulated system says of a failed call: what the platform's own system says of such
// a failure, in its code and words, so that the demo's programs show errors as the real ones do.

#include "SimulatedFailure.h"

SystemError DemoSystemError(SimulatedFailure failure);
