#pragma once
// Where discovery finds HID interfaces, and the listing of them for diagnosis: the system's HID class
// in Quenrick.exe, the simulated frame in the demo build. Each program links exactly one implementation.

#include "HidInterface.h"
#include "HidListing.h"

#include <memory>

std::unique_ptr<HidEnumerator> OpenHidEnumerator();
// Every present HID interface, described for diagnosis; each is opened as discovery opens it and
// closed again before the next.
HidInterfaceListing ListHidInterfaces();
