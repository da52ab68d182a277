/*
 * Builds the listing's text from two parallel sequences: the interfaces and the verdicts
 * JudgeInterfaces gives for them. FormatListing writes a block per interface and remembers which
 * one was judged the frame for the closing line. ListingHasFrame judges the listing by the same
 * function, so its answer agrees with that line.
 */
#include "ListReport.h"

#include "Utf8.h"

#include <algorithm>
#include <cstdio>

namespace {

// Pads to four digits, so 0x5AC becomes "05AC"; four digits and the terminator fit the buffer.
std::string Hex4(uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    return text;
}

std::string FormatEntry(size_t number, const HidInterfaceDescription& entry, InterfaceVerdict verdict,
                        const ErrorWords& words) {
    std::string text = "interface " + std::to_string(number) + ": " + Utf8FromUtf16(entry.path) + "\n";
    // An interface that did not open shows the reason in place of its ids, usage and reports; the
    // verdict line follows in either case.
    if (entry.openError != 0) {
        text += "  opened:   no, " + DescribeError(entry.openError, words) + "\n";
    } else {
        text += "  opened:   yes\n";
        if (const auto& ids = entry.attributes) {
            text += "  ids:      vendor " + Hex4(ids->vendorId) + ", product " + Hex4(ids->productId) + ", version " +
                    Hex4(ids->versionNumber) + "\n";
        } else {
            text += "  ids:      attributes cannot be read\n";
        }
        // Checked apart from the attributes, since either can be absent while the other was read.
        if (const auto& caps = entry.capabilities) {
            text += "  usage:    page " + Hex4(caps->usage.usagePage) + ", usage " + Hex4(caps->usage.usage) + "\n";
            text += "  reports:  input " + std::to_string(caps->inputReportLength) + ", output " +
                    std::to_string(caps->outputReportLength) + ", feature " +
                    std::to_string(caps->featureReportLength) + " bytes\n";
        } else {
            text += "  usage:    capabilities cannot be read\n";
        }
    }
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
    case InterfaceVerdict::NoCapabilities: return "accepted vendor, no capabilities, passed by";
    }
    // Reached only by a value outside the enumerators above. Without a default case, compilers can
    // warn when a new one is not handled.
    return "";
}

std::string FormatListing(const HidInterfaceListing& listing, const ErrorWords& words) {
    const std::vector<InterfaceVerdict> verdicts = JudgeInterfaces(listing);
    std::string text;
    // Interfaces are numbered from 1, so 0 can stand for no frame; an empty listing ends as "0
    // interfaces; no frame".
    size_t frame = 0;
    for (size_t i = 0; i < listing.size(); ++i) {
        // Relies on JudgeInterfaces returning one verdict per interface, in the listing's order.
        text += FormatEntry(i + 1, listing[i], verdicts[i], words);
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
