/*
 * Asks the host for a picture of the virtual machine's screen over a virtio port and decodes the
 * answer. The port is found by its name in sysfs and stays open for the object's life. Each dump
 * is one exchange: a request line goes out, a line with a decimal length comes back, then that
 * many bytes of PPM. The exchange must be read to its end, or the next dump would start in the
 * middle of this one.
 */
#include "vm_screen.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The name scripts/host-vm.sh gives the port; without udev the port's /dev entry is named by number only.
constexpr char kPortName[] = "quenrick-screen";
constexpr char kPortsFolder[] = "/sys/class/virtio-ports";
constexpr char kRequest[] = "dump\n";
constexpr int kPpmMaxValue = 255;

// Matches the content of the port's name file and builds the path from its folder: vport0p1 gives
// /dev/vport0p1.
std::string PortPath() {
    std::error_code error;
    for (const auto& port : std::filesystem::directory_iterator(kPortsFolder, error)) {
        std::ifstream nameFile(port.path() / "name");
        std::string name;
        if (std::getline(nameFile, name) && name == kPortName) return "/dev/" + port.path().filename().string();
    }
    throw std::runtime_error("the machine has no screen-dump port");
}

// A write may take part of the data, so this goes on from where it stopped.
void WriteAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw std::runtime_error(std::string("screen-dump port: ") + std::strerror(errno));
        data += written;
        length -= static_cast<size_t>(written);
    }
}

void ReadAll(int fd, char* data, size_t length) {
    while (length > 0) {
        const ssize_t got = ::read(fd, data, length);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 bytes is the end of the stream, which is a failure here because `length`
        // bytes were still expected.
        if (got <= 0) throw std::runtime_error("screen-dump port closed");
        data += got;
        length -= static_cast<size_t>(got);
    }
}

// Reads byte by byte, since a larger read could swallow the start of the picture behind the line.
std::string ReadLine(int fd) {
    std::string line;
    for (char c = 0; ReadAll(fd, &c, 1), c != '\n';) line += c;
    return line;
}

// A binary PPM ("P6", 8 bits a channel), as QEMU writes it.
e2e::Bitmap FromPpm(const std::string& ppm) {
    std::istringstream stream(ppm);
    std::string magic;
    int width = 0;
    int height = 0;
    int maxValue = 0;
    stream >> magic >> width >> height >> maxValue;
    stream.get();  // the one white-space character before the pixels
    if (magic != "P6" || width <= 0 || height <= 0 || maxValue != kPpmMaxValue)
        throw std::runtime_error("not a screen dump QEMU writes: " + magic);
    // The header "P6\n2 1\n255\n" takes 11 bytes, so the pixels start at 11; 2 by 1 pixels need 6
    // more, and a dump under 17 bytes is refused.
    const size_t offset = static_cast<size_t>(stream.tellg());
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (ppm.size() < offset + count * 3) throw std::runtime_error("screen dump cut short");
    std::vector<uint32_t> pixels(count);
    // Read as unsigned bytes, because a plain char may be negative above 127 and would spoil the
    // shifts. The bytes FF 80 00 become 0xFF8000, with the top byte zero.
    const auto* rgb = reinterpret_cast<const uint8_t*>(ppm.data() + offset);
    for (size_t i = 0; i < count; ++i, rgb += 3)
        pixels[i] = (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
    return e2e::Bitmap(width, height, std::move(pixels));
}

}  // namespace

VmScreen::VmScreen() {
    const std::string path = PortPath();
    m_port = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (m_port < 0) throw std::runtime_error(path + ": " + std::strerror(errno));
}

VmScreen::~VmScreen() { ::close(m_port); }

std::optional<e2e::Bitmap> VmScreen::Dump() {
    WriteAll(m_port, kRequest, std::strlen(kRequest));
    // Throws when the line does not start with a number.
    const size_t length = std::stoul(ReadLine(m_port));
    // A length of 0 has no picture behind it, so the port is ready for the next request.
    if (length == 0) return std::nullopt;
    std::string ppm(length, '\0');
    ReadAll(m_port, ppm.data(), length);
    return FromPpm(ppm);
}
