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
