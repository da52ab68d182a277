// The decision of device discovery: which HID interface is the touch frame's.
// The waits and the failure message around it belong to the Win32 caller.
#pragma once

#include "HidInterface.h"
#include "ReportDescriptor.h"

#include <array>
#include <cstdint>
#include <memory>

// The six accepted USB vendor ids. No product id or version is tested.
inline constexpr std::array<uint16_t, 6> kAcceptedVendorIds{0x13FF, 0x1400, 0x1401, 0x1FF7, 0x29DB, 0x4623};
// The frame's feature-report collection: the first vendor-defined usage page, usage 1.
inline constexpr HidUsage kFrameCollection{0xFF00, 0x0001};

bool IsAcceptedVendorId(uint16_t vendorId);

// Of an interface that holds several top-level collections (a Linux hidraw node stands for a whole USB
// interface), the one discovery tests: the frame's collection when it holds one at the top level, else
// its first. nullptr when it holds none. A frame collection nested in another does not count.
const HidCollection* CollectionForDiscovery(const std::vector<HidCollection>& topLevelCollections);

// Tests one opened interface: vendor id first (unreadable or not accepted: no), then the top-level
// collection (no preparsed data, or not usage page FF00 usage 1: no).
bool IsFrameInterface(HidInterface& candidate);

// Walks the enumeration and returns the first interface that passes IsFrameInterface, still open; the
// enumeration is not continued after it. Every other interface is closed (destroyed) before the next
// one is opened. nullptr when none matched.
std::unique_ptr<HidInterface> FindFrameInterface(HidEnumerator& enumerator);
