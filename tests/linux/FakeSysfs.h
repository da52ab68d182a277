// A sysfs tree and a /dev folder of a test's own, as HidrawNodes reads them: class/hidraw/hidrawN/device
// with a uevent and a report descriptor. Removed with everything in it when the test is done.
#pragma once

#include "HidrawNodes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class FakeSysfs {
public:
    FakeSysfs();  // throws std::runtime_error when no folder can be made
    ~FakeSysfs();
    FakeSysfs(const FakeSysfs&) = delete;
    FakeSysfs& operator=(const FakeSysfs&) = delete;

    // hidraw<number>, whose `dev` file gives it the device number DeviceNumber(number); a file given as
    // nullopt is left out (the kernel's would be unreadable).
    void AddNode(unsigned number, const std::optional<std::string>& uevent,
                 const std::optional<std::vector<uint8_t>>& descriptor);
    // hidraw<number> as a USB device's interface has it: its `device` a link to the HID device's folder,
    // inside the interface's folder (<usbDevice>:1.<interface>), inside the USB device's (`usbDevice`,
    // "1-1", with its ids and bus number). The nodes AddNode makes sit on no USB device, as uhid's do.
    void AddUsbNode(unsigned number, const std::string& usbDevice, unsigned interface, const std::string& uevent,
                    const std::vector<uint8_t>& descriptor);
    // An entry of the class folder that is no node.
    void AddOtherEntry(const std::string& name);

    HidrawRoots Roots() const { return {m_root / "sys", m_root / "dev"}; }
    std::string DevicePath(unsigned number) const;
    static uint64_t DeviceNumber(unsigned number);

    // A uevent as the kernel writes it for a HID device on USB.
    static std::string Uevent(uint16_t vendorId, uint16_t productId, const std::string& name);

private:
    std::filesystem::path m_root;
};
