/*
 * Builds a readable report of the HID interfaces found and tells which one is the frame.
 * FormatListing has the whole listing judged at once, then hands each interface and its verdict to
 * FormatEntry. That writes the path and the result of opening, adds details from one of two
 * formatters depending on whether the entry carries a node, and ends with the verdict. Paths and
 * device names pass through ShownText on the way. ListingHasFrame judges the listing again and so
 * needs no report text.
 */
#include "ListReport.h"

#include "Discovery.h"
#include "ShownText.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Hex4(uint16_t value) {
    // Four digits and the terminating null need five bytes; a 16-bit value cannot take more.
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    return text;
}

const char* CollectionTypeText(uint8_t type) {
    switch (type) {
    case 0x00: return "physical";
    case 0x01: return "application";
    case 0x02: return "logical";
    case 0x03: return "report";
    case 0x04: return "named array";
    case 0x05: return "usage switch";
    case 0x06: return "usage modifier";
    }
    // Values 0x07 to 0x7F come out as reserved, 0x80 to 0xFF as vendor-defined.
    return type >= 0x80 ? "vendor-defined" : "reserved";
}

// Page 0x0D with usage 0x04 reads "page 000D, usage 0004".
std::string UsageText(const HidUsage& usage) {
    return "page " + Hex4(usage.usagePage) + ", usage " + Hex4(usage.usage);
}

// What a Windows interface tells once opened: its attributes and its one collection's capabilities.
std::string FormatOpenedInterface(const HidInterfaceDescription& entry) {
    std::string text;
    // Attributes and capabilities are tested separately, so failing to read one still leaves the
    // other in the report.
    if (const auto& ids = entry.attributes) {
        text += "  ids:      vendor " + Hex4(ids->vendorId) + ", product " + Hex4(ids->productId) + ", version " +
                Hex4(ids->versionNumber) + "\n";
        // The product line is left out when there is no product string, whereas unreadable
        // attributes get a line that says so.
        if (entry.product) text += "  product:  " + ShownText(*entry.product) + "\n";
    } else {
        text += "  ids:      attributes cannot be read\n";
    }
    if (const auto& caps = entry.capabilities) {
        text += "  usage:    " + UsageText(caps->usage) + "\n";
        text += "  reports:  input " + std::to_string(caps->inputReportLength) + ", output " +
                std::to_string(caps->outputReportLength) + ", feature " + std::to_string(caps->featureReportLength) +
                " bytes\n";
    } else {
        text += "  usage:    capabilities cannot be read\n";
    }
    return text;
}

// What sysfs tells of a Linux node, opened or not: its ids, its name, every top-level collection, and
// the length of report 10 in the collection discovery tests.
std::string FormatNode(const HidInterfaceDescription& entry, const HidNodeDescription& node) {
    std::string text;
    if (const auto& ids = entry.attributes)
        text += "  ids:      vendor " + Hex4(ids->vendorId) + ", product " + Hex4(ids->productId) + ", bus " +
                Hex4(node.bus) + "\n";
    else
        text += "  ids:      cannot be read\n";
    text += "  name:     " + ShownText(node.name) + "\n";
    // Empty text means there is nothing to tell, so this line and the next appear only when there
    // is a mismatch or a descriptor error.
    if (!node.identityMismatch.empty()) text += "  identity: " + node.identityMismatch + "\n";
    if (!node.descriptorError.empty()) text += "  usage:    report descriptor: " + node.descriptorError + "\n";
    // One usage line per collection; an empty list adds none.
    for (const HidCollection& collection : node.collections)
        text += "  usage:    " + UsageText(collection.usage) + " (" + CollectionTypeText(collection.type) + ")\n";
    if (const auto& caps = entry.capabilities) {
        // A length of zero stands for a collection without feature report 10 and gets its own
        // wording instead of "0 bytes".
        const uint16_t length = caps->featureReportLength;
        text += length != 0 ? "  reports:  feature report 10, " + std::to_string(length) + " bytes\n"
                            : std::string("  reports:  no feature report 10\n");
    }
    return text;
}

std::string FormatEntry(size_t number, const HidInterfaceDescription& entry, InterfaceVerdict verdict,
                        const ErrorHint& openErrorHint) {
    std::string text = "interface " + std::to_string(number) + ": " + ShownText(entry.path) + "\n";
    if (!entry.openError.Ok()) {
        text += "  opened:   no, " + DescribeError(entry.openError) + "\n";
        // Only a frame's interface is one that a user can be given access to.
        const bool acceptedVendor = entry.attributes && IsAcceptedVendorId(entry.attributes->vendorId);
        // The hint function is tested first because calling an empty std::function throws. Without
        // readable attributes the vendor is unknown, so no hint is asked for.
        const std::string hint = openErrorHint && acceptedVendor ? openErrorHint(entry.openError) : std::string();
        if (!hint.empty()) text += "  hint:     " + hint + "\n";
    } else {
        text += "  opened:   yes\n";
    }
    // A node's details are shown even when opening failed. Without a node there is something to
    // describe only after a successful open; otherwise the verdict follows directly.
    if (entry.node)
        text += FormatNode(entry, *entry.node);
    else if (entry.openError.Ok())
        text += FormatOpenedInterface(entry);
    text += std::string("  verdict:  ") + VerdictText(verdict) + "\n";
    return text;
}

}  // namespace

const char* VerdictText(InterfaceVerdict verdict) {
    switch (verdict) {
    case InterfaceVerdict::Frame: return "frame";
    case InterfaceVerdict::FrameNotUsed: return "frame, not used (an earlier one is used)";
    case InterfaceVerdict::OtherVendor: return "other vendor";
    case InterfaceVerdict::OtherCollection: return "accepted vendor, other collection";
    case InterfaceVerdict::NotOpened: return "not opened, passed by";
    case InterfaceVerdict::NoAttributes: return "no attributes, passed by";
    case InterfaceVerdict::NotListedNode: return "not the device sysfs lists, passed by";
    case InterfaceVerdict::NoCapabilities: return "accepted vendor, no capabilities, passed by";
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a new verdict is left without text.
    return "";
}

std::string FormatListing(const HidInterfaceListing& listing, const ErrorHint& openErrorHint) {
    // The verdicts are read by the listing's index below, so there must be one per interface, in
    // the same order.
    const std::vector<InterfaceVerdict> verdicts = JudgeInterfaces(listing);
    std::string text;
    // Interfaces are numbered from 1 in the report, which leaves 0 free to mean that no frame was
    // found.
    size_t frame = 0;
    for (size_t i = 0; i < listing.size(); ++i) {
        text += FormatEntry(i + 1, listing[i], verdicts[i], openErrorHint);
        if (verdicts[i] == InterfaceVerdict::Frame) frame = i + 1;
    }
    const std::string count = std::to_string(listing.size()) + (listing.size() == 1 ? " interface" : " interfaces");
    if (frame != 0)
        text += count + "; the frame is interface " + std::to_string(frame) + "\n";
    else
        text += count + "; no frame\n";
    return text;
}

bool ListingHasFrame(const HidInterfaceListing& listing) {
    const std::vector<InterfaceVerdict> verdicts = JudgeInterfaces(listing);
    return std::find(verdicts.begin(), verdicts.end(), InterfaceVerdict::Frame) != verdicts.end();
}
