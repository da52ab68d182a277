#include "Discovery.h"

#include <algorithm>

bool IsAcceptedVendorId(uint16_t vendorId) {
    return std::find(kAcceptedVendorIds.begin(), kAcceptedVendorIds.end(), vendorId) != kAcceptedVendorIds.end();
}

const HidCollection* CollectionForDiscovery(const std::vector<HidCollection>& topLevelCollections) {
    if (topLevelCollections.empty()) return nullptr;
    const auto frame = std::find_if(topLevelCollections.begin(), topLevelCollections.end(),
                                    [](const HidCollection& c) { return c.usage == kFrameCollection; });
    return frame != topLevelCollections.end() ? &*frame : &topLevelCollections.front();
}

bool IsFrameInterface(HidInterface& candidate) {
    // The attributes are read first; the capabilities only of an accepted vendor.
    const std::optional<uint16_t> vendorId = candidate.VendorId();
    if (!vendorId || !IsAcceptedVendorId(*vendorId)) return false;
    const std::optional<HidUsage> usage = candidate.TopLevelUsage();
    return usage && *usage == kFrameCollection;
}

std::unique_ptr<HidInterface> FindFrameInterface(HidEnumerator& enumerator) {
    while (std::unique_ptr<HidInterface> candidate = enumerator.OpenNext()) {
        if (IsFrameInterface(*candidate)) return candidate;
        // Not the frame: candidate is destroyed (closed) here, before the next one is opened.
    }
    return nullptr;
}
