/*
 * Turns a listing into verdicts in one pass: each entry is first judged alone, then the loop
 * demotes a frame that follows an earlier one.
 */
#include "InterfaceVerdicts.h"

#include "Discovery.h"

namespace {

// The verdict of one interface taken alone, as IsFrameInterface decides it.
InterfaceVerdict JudgeAlone(const HidInterfaceDescription& entry) {
    if (!entry.openError.Ok()) return InterfaceVerdict::NotOpened;
    if (!entry.attributes) return InterfaceVerdict::NoAttributes;
    if (entry.node && !entry.node->identityMismatch.empty()) return InterfaceVerdict::NotListedNode;
    // Reads the attributes, so it must stay below the check that they are present; the
    // capabilities are likewise checked before their usage is read.
    if (!IsAcceptedVendorId(entry.attributes->vendorId)) return InterfaceVerdict::OtherVendor;
    if (!entry.capabilities) return InterfaceVerdict::NoCapabilities;
    return entry.capabilities->usage == kFrameCollection ? InterfaceVerdict::Frame : InterfaceVerdict::OtherCollection;
}

}  // namespace

std::vector<InterfaceVerdict> JudgeInterfaces(const HidInterfaceListing& listing) {
    std::vector<InterfaceVerdict> verdicts;
    bool frameChosen = false;
    for (const HidInterfaceDescription& entry : listing) {
        InterfaceVerdict verdict = JudgeAlone(entry);
        if (verdict == InterfaceVerdict::Frame) {
            // Three passing entries give Frame, FrameNotUsed, FrameNotUsed.
            if (frameChosen) verdict = InterfaceVerdict::FrameNotUsed;
            frameChosen = true;
        }
        verdicts.push_back(verdict);
    }
    return verdicts;
}
