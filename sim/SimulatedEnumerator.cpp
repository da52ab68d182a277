/*
 * Plays a system's list of HID interfaces from entries added beforehand: foreign interfaces, and
 * frames split into one entry per collection. `OpenNext` walks the entries once, in the order they
 * were added, and hands out the next one that opens. `Describe` goes over the whole list without
 * moving that position, so a listing does not disturb a search in progress. Both ask a frame
 * whether it is plugged in at that moment, and both open through `Open`, which passes the shared
 * log on to each interface.
 */
#include "SimulatedEnumerator.h"

#include "Discovery.h"

#include <cstdio>
#include <cstring>
#include <utility>

SimulatedEnumerator::SimulatedEnumerator(std::shared_ptr<EnumerationLog> log, SimulatedErrors errors)
    : m_log(std::move(log)), m_errors(std::move(errors)) {}

SimulatedEnumerator& SimulatedEnumerator::AddForeign(ForeignInterface foreign) {
    m_entries.push_back(Entry{nullptr, {}, std::move(foreign)});
    return *this;
}

// The entries share one frame, so unplugging it takes all its collections out of the list
// together. Numbers start at 1 and follow the order of `Collections()`.
SimulatedEnumerator& SimulatedEnumerator::AddFrame(std::shared_ptr<SimulatedFrame> frame, const std::string& label,
                                                   std::optional<std::u16string> product) {
    unsigned collectionNumber = 0;
    for (const SimulatedFrame::Collection& collection : frame->Collections()) {
        ForeignInterface name;
        name.label = CollectionLabel(label, collection.usage);
        name.product = product;
        m_entries.push_back(Entry{frame, collection, std::move(name), ++collectionNumber});
    }
    return *this;
}

std::string SimulatedEnumerator::CollectionLabel(const std::string& frameLabel, const HidUsage& usage) {
    // Two four-digit numbers, the slash and the end mark take 10 of the 16 bytes. Usage page FF00
    // with usage 1 on a frame labelled "a" gives "a:FF00/0001".
    char text[16];
    std::snprintf(text, sizeof text, "%04X/%04X", static_cast<unsigned>(usage.usagePage),
                  static_cast<unsigned>(usage.usage));
    return frameLabel + ':' + text;
}

namespace {

// The path a system would give: the ids, the collection's number on its device, an instance, the HID
// class's interface id.
std::u16string MakePath(uint16_t vendorId, uint16_t productId, unsigned collectionNumber, const std::string& instance) {
    // The fixed parts take 71 characters with a two-digit collection number, which leaves 56 for
    // the instance before `snprintf` cuts the end of the path.
    char text[128];
    std::snprintf(text, sizeof text, "\\\\?\\hid#vid_%04x&pid_%04x&col%02u#%s#{4d1e55b2-f16f-11cf-88cb-001111000030}",
                  static_cast<unsigned>(vendorId), static_cast<unsigned>(productId), collectionNumber,
                  instance.c_str());
    return std::u16string(text, text + std::strlen(text));
}

}  // namespace

// Counts as `AddFrame` does, so the result equals what `PathOf` gives for the same collection's
// entry. Empty when the frame has no such collection.
std::u16string SimulatedEnumerator::FrameInterfacePath(const SimulatedFrame& frame) {
    unsigned collectionNumber = 0;
    for (const SimulatedFrame::Collection& collection : frame.Collections()) {
        ++collectionNumber;
        if (collection.usage == kFrameCollection)
            return MakePath(frame.VendorId(), SimulatedFrame::kProductId, collectionNumber, "frame");
    }
    return {};
}

// For entries that have a frame: the usage test is followed by a use of `entry.frame` without a
// null check.
uint16_t SimulatedEnumerator::FeatureReportLengthOf(const Entry& entry) {
    // A length the frame was told to declare, which it also enforces, wins over the collection's own.
    const size_t declared = entry.collection.usage == kFrameCollection ? entry.frame->FeatureReportLength() : 0;
    return declared != 0 ? static_cast<uint16_t>(declared) : entry.collection.featureReportLength;
}

bool SimulatedEnumerator::IsOpenable(const Entry& entry) {
    return entry.frame ? entry.collection.openable : entry.foreign.openable;
}

std::unique_ptr<SimulatedInterface> SimulatedEnumerator::Open(const Entry& entry) const {
    if (!entry.frame) return std::make_unique<SimulatedInterface>(entry.foreign, m_log, m_errors);
    std::optional<SimulatedFrame::Connection> connection = entry.frame->Connect(entry.collection.usage);
    // The plug check in the callers and `Connect` are separate steps, so the frame can go in
    // between.
    if (!connection) return nullptr;  // unplugged meanwhile
    return std::make_unique<SimulatedInterface>(entry.frame, *connection, entry.collection.usage, entry.foreign.label,
                                                m_log, PathOf(entry), m_errors);
}

std::unique_ptr<HidInterface> SimulatedEnumerator::OpenNext() {
    while (m_next < m_entries.size()) {
        // The position moves on before any check, so an entry passed over as unplugged or refused
        // is not offered again by this enumerator.
        const Entry& entry = m_entries[m_next++];
        if (entry.frame && !entry.frame->IsPlugged()) continue;  // not present: not listed at all
        if (!IsOpenable(entry)) {
            m_log->Add("skip " + entry.foreign.label);
            continue;
        }
        // A frame lost while opening leaves no "skip" entry in the log; the search just goes on.
        if (std::unique_ptr<SimulatedInterface> opened = Open(entry)) return opened;
    }
    return nullptr;
}

std::u16string SimulatedEnumerator::PathOf(const Entry& entry) {
    if (!entry.frame && !entry.foreign.path.empty()) return entry.foreign.path;
    if (entry.frame)
        return MakePath(entry.frame->VendorId(), SimulatedFrame::kProductId, entry.collectionNumber, "frame");
    // A foreign interface without a vendor id shows as vid_0000, and its label as the instance
    // keeps apart those that share their ids.
    return MakePath(entry.foreign.vendorId.value_or(0), entry.foreign.productId, 1, entry.foreign.label);
}

HidInterfaceListing SimulatedEnumerator::Describe() const {
    HidInterfaceListing listing;
    for (const Entry& entry : m_entries) {
        if (entry.frame && !entry.frame->IsPlugged()) continue;
        HidInterfaceDescription description;
        description.path = PathOf(entry);
        // Held until the end of this pass, so each interface is closed before the next one is
        // opened.
        std::unique_ptr<SimulatedInterface> opened = IsOpenable(entry) ? Open(entry) : nullptr;
        if (!opened) {
            // An openable entry gets here when its frame went away after the plug check; the
            // others were refused without a try.
            description.openError =
                m_errors(IsOpenable(entry) ? SimulatedFailure::NotConnected : SimulatedFailure::OpenRefused);
            listing.push_back(std::move(description));
            continue;
        }
        // An interface that opens but gives no vendor id or usage stays in the listing, with that
        // part left unset.
        if (const std::optional<uint16_t> vendorId = opened->VendorId()) {
            description.attributes =
                entry.frame ? HidAttributes{*vendorId, SimulatedFrame::kProductId, SimulatedFrame::kVersionNumber}
                            : HidAttributes{*vendorId, entry.foreign.productId, 0};
        }
        description.product = entry.foreign.product;
        if (const std::optional<HidUsage> usage = opened->TopLevelUsage()) {
            description.capabilities =
                entry.frame ? HidCapabilities{*usage, entry.collection.inputReportLength,
                                              entry.collection.outputReportLength, FeatureReportLengthOf(entry)}
                            : HidCapabilities{*usage, entry.foreign.inputReportLength, 0, 0};
        }
        listing.push_back(std::move(description));
    }
    return listing;
}
