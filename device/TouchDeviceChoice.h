// Which of the touch screens a system lists is the frame's, told from the device paths alone: a second
// touch screen on the same computer must not be taken for the frame. Pure and portable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct TouchDeviceChoice {
    std::optional<size_t> chosen;  // an index into the touch screens' paths
    std::string why;               // why none was chosen
};

// A Windows device path names the USB ids (vid_XXXX&pid_XXXX) and, after them, the device instance,
// whose last part tells the collections of one USB interface apart. The frame's touch screen has the
// frame's ids; where several do, the one of the frame's own USB interface; where none is, the only one
// with the frame's ids (the touch screen on another interface of the same frame, whose instance the
// path does not relate to the frame's).
// The USB vendor and product ids a device path names; nullopt where it names none.
struct UsbIds {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};
std::optional<UsbIds> UsbIdsOfPath(const std::u16string& path);

TouchDeviceChoice ChooseFrameTouchDevice(const std::u16string& framePath, std::span<const std::u16string> touchPaths);
