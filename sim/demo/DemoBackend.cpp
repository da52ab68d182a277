// The demo program finds the simulated frame where the real one finds the system's HID interfaces.

#include "HidBackend.h"

#include "DemoFrame.h"
#include "SimulatedEnumerator.h"

#include <fstream>

namespace {

constexpr uint16_t kKeyboardVendorId = 0x046D;
constexpr HidUsage kKeyboardUsage{0x0001, 0x0006};

// Plugs the frame in or takes it out as the control file says, so that a test can pull the cable.
void FollowControlFile(SimulatedFrame& frame, const std::string& path) {
    if (path.empty()) return;
    std::string state;
    std::ifstream(path) >> state;
    if (state == "unplugged") frame.Unplug();
    if (state == "plugged") frame.Plug();
}

}  // namespace

std::unique_ptr<HidEnumerator> OpenHidEnumerator() {
    SimulatedFrame& frame = DemoFrame();
    FollowControlFile(frame, DemoFrameSettings().controlPath);
    auto interfaces = std::make_unique<SimulatedEnumerator>();
    // A keyboard comes first, as on a real system: the system holds it, and discovery passes it by.
    interfaces->AddForeign(ForeignInterface{"keyboard", kKeyboardVendorId, kKeyboardUsage, false});
    interfaces->AddFrame(frame.shared_from_this(), "frame");
    return interfaces;
}
