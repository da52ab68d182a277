// The demo program finds the simulated frame where the real one finds the system's HID interfaces.

#include "DemoFrame.h"
#include "DemoSystemError.h"
#include "HidBackend.h"
#include "SimulatedEnumerator.h"

#include <fstream>

namespace {

// The other devices of the simulated system, one of each kind a listing tells apart.
constexpr uint16_t kKeyboardVendorId = 0x046D;
constexpr uint16_t kKeyboardProductId = 0xC31C;
constexpr HidUsage kKeyboardUsage{0x0001, 0x0006};
constexpr uint16_t kKeyboardInputLength = 9;
constexpr uint16_t kHeadsetVendorId = 0x0B0E;
constexpr uint16_t kHeadsetProductId = 0x0348;
constexpr HidUsage kConsumerControlUsage{0x000C, 0x0001};
constexpr uint16_t kConsumerControlInputLength = 3;

// Plugs the frame in or takes it out as the control file says, so that a test can pull the cable.
void FollowControlFile(SimulatedFrame& frame, const std::string& path) {
    if (path.empty()) return;
    std::string state;
    std::ifstream(path) >> state;
    if (state == "unplugged") frame.Unplug();
    if (state == "plugged") frame.Plug();
}

std::unique_ptr<SimulatedEnumerator> DemoSystem() {
    SimulatedFrame& frame = DemoFrame();
    FollowControlFile(frame, DemoFrameSettings().controlPath);
    auto interfaces = std::make_unique<SimulatedEnumerator>(std::make_shared<EnumerationLog>(), DemoSystemError);
    // A keyboard comes first, as on a real system: the system holds it, and discovery passes it by.
    interfaces->AddForeign(ForeignInterface{"keyboard", kKeyboardVendorId, kKeyboardUsage, false, kKeyboardProductId,
                                            kKeyboardInputLength});
    // A headset's volume buttons: another vendor, opened and passed by. Its instance name is not ASCII,
    // as a device's serial number may not be.
    interfaces->AddForeign(ForeignInterface{"headset", kHeadsetVendorId, kConsumerControlUsage, true, kHeadsetProductId,
                                            kConsumerControlInputLength,
                                            u"\\\\?\\hid#vid_0b0e&pid_0348&mi_03#8&1c2d3e4f&0&0000&Kopfhörer-Ω#"
                                            u"{4d1e55b2-f16f-11cf-88cb-001111000030}"});
    // The frame's own collections: a mouse the system holds, the touch screen (the frame's vendor with
    // another collection) and the vendor collection.
    interfaces->AddFrame(frame.shared_from_this(), "frame", DemoFrameSettings().productString);
    return interfaces;
}

}  // namespace

std::unique_ptr<HidEnumerator> OpenHidEnumerator() { return DemoSystem(); }

HidInterfaceListing ListHidInterfaces() { return DemoSystem()->Describe(); }
