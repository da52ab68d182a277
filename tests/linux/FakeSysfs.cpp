/*
 * Builds on disk the small part of sysfs that the hidraw code reads, below a scratch folder of its
 * own. The constructor makes the empty skeleton, the Add methods fill it, and the destructor
 * removes it all. A node's `dev` file and DeviceNumber use the same major and minor, so a test can
 * compare the two.
 */
#include "FakeSysfs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

// The major number the kernel gave hidraw on a typical machine: any will do.
constexpr unsigned kHidrawMajor = 241;

// Replaces what the file held, so AddNode called again with the same number puts another device in
// the node's place.
void WriteFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

}  // namespace

FakeSysfs::FakeSysfs() {
    // mkdtemp writes the chosen name over the X's, so the string must be writable and holds the
    // real folder afterwards.
    std::string pattern = (fs::temp_directory_path() / "quenrick-sysfs-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder under " + pattern);
    m_root = pattern;
    fs::create_directories(m_root / "sys" / "class" / "hidraw");
    fs::create_directories(m_root / "dev");
}

FakeSysfs::~FakeSysfs() {
    // Taking an error code keeps a failed removal from throwing out of the destructor, which would
    // end the test program.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

void FakeSysfs::AddNode(unsigned number, const std::optional<std::string>& uevent,
                        const std::optional<std::vector<uint8_t>>& descriptor) {
    const fs::path device = m_root / "sys" / "class" / "hidraw" / ("hidraw" + std::to_string(number)) / "device";
    fs::create_directories(device);
    WriteFile(device.parent_path() / "dev", std::to_string(kHidrawMajor) + ":" + std::to_string(number) + "\n");
    if (uevent) WriteFile(device / "uevent", *uevent);
    if (descriptor) WriteFile(device / "report_descriptor", std::string(descriptor->begin(), descriptor->end()));
}

void FakeSysfs::AddUsbNode(unsigned number, const std::string& usbDevice, unsigned interface, const std::string& uevent,
                           const std::vector<uint8_t>& descriptor) {
    const fs::path usb = m_root / "sys" / "devices" / "usb1" / usbDevice;
    // "1-1", interface 0 and number 3 give 1-1/1-1:1.0/0003:1FF7:0C30.3; the ids in that name stay
    // the same whatever the uevent says.
    const fs::path hid =
        usb / (usbDevice + ":1." + std::to_string(interface)) / ("0003:1FF7:0C30." + std::to_string(number));
    fs::create_directories(hid);
    WriteFile(usb / "idVendor", "1ff7\n");
    WriteFile(usb / "busnum", "1\n");
    WriteFile(hid / "uevent", uevent);
    WriteFile(hid / "report_descriptor", std::string(descriptor.begin(), descriptor.end()));
    const fs::path node = m_root / "sys" / "class" / "hidraw" / ("hidraw" + std::to_string(number));
    fs::create_directories(node);
    WriteFile(node / "dev", std::to_string(kHidrawMajor) + ":" + std::to_string(number) + "\n");
    // Throws if the link is already there, so unlike AddNode this works only once for a number.
    fs::create_directory_symlink(hid, node / "device");
}

void FakeSysfs::AddOtherEntry(const std::string& name) {
    fs::create_directories(m_root / "sys" / "class" / "hidraw" / name);
}

std::string FakeSysfs::DevicePath(unsigned number) const {
    return (m_root / "dev" / ("hidraw" + std::to_string(number))).string();
}

uint64_t FakeSysfs::DeviceNumber(unsigned number) { return makedev(kHidrawMajor, number); }

std::string FakeSysfs::Uevent(uint16_t vendorId, uint16_t productId, const std::string& name) {
    char ids[64];
    std::snprintf(ids, sizeof ids, "HID_ID=0003:%08X:%08X\n", vendorId, productId);
    // The name goes in raw: a line break in it starts a new line, after HID_ID and before
    // HID_PHYS.
    return "DRIVER=hid-multitouch\n" + std::string(ids) + "HID_NAME=" + name +
           "\nHID_PHYS=usb-0000:00:14.0-2/input0\nHID_UNIQ=\nMODALIAS=hid:b0003g0004v00001FF7p00000C30\n";
}
