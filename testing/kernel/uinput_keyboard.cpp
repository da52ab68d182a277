/*
 * Registers a virtual keyboard with uinput and writes key events to it. The constructor declares
 * the keys before it creates the device, and presses then go through one helper that throws when
 * the kernel does not take an event.
 */
#include "uinput_keyboard.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/uinput.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr char kUinputPath[] = "/dev/uinput";
constexpr char kName[] = "Quenrick test keyboard";
constexpr int kKeyDown = 1;
constexpr int kKeyUp = 0;

std::string FailureText(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

UinputKeyboard::UinputKeyboard(const std::vector<int>& keys) {
    m_fd = ::open(kUinputPath, O_WRONLY | O_CLOEXEC);
    if (m_fd < 0) throw std::runtime_error(FailureText(kUinputPath));
    uinput_setup setup{};
    setup.id.bustype = BUS_USB;
    // Copies one byte less than the field, whose last byte stays zero from the initialisation and
    // ends the name.
    std::strncpy(setup.name, kName, sizeof setup.name - 1);
    // Key capabilities must be declared before UI_DEV_CREATE, which fixes them. After a failure
    // the later calls are skipped, so errno still tells of the first one.
    bool made = ::ioctl(m_fd, UI_SET_EVBIT, EV_KEY) == 0;
    for (int key : keys) made = made && ::ioctl(m_fd, UI_SET_KEYBIT, key) == 0;
    made = made && ::ioctl(m_fd, UI_DEV_SETUP, &setup) == 0 && ::ioctl(m_fd, UI_DEV_CREATE) == 0;
    if (!made) {
        const std::string error = FailureText("creating the uinput keyboard");
        ::close(m_fd);
        throw std::runtime_error(error);
    }
}

UinputKeyboard::~UinputKeyboard() {
    ::ioctl(m_fd, UI_DEV_DESTROY);
    ::close(m_fd);
}

// A SYN_REPORT after each change makes press and release two separate frames for readers.
void UinputKeyboard::Press(int key) {
    Emit(EV_KEY, key, kKeyDown);
    Emit(EV_SYN, SYN_REPORT, 0);
    Emit(EV_KEY, key, kKeyUp);
    Emit(EV_SYN, SYN_REPORT, 0);
}

void UinputKeyboard::Emit(int type, int code, int value) {
    // The time stays zero, as the kernel stamps the event itself.
    input_event event{};
    event.type = static_cast<__u16>(type);
    event.code = static_cast<__u16>(code);
    event.value = value;
    if (::write(m_fd, &event, sizeof event) != static_cast<ssize_t>(sizeof event))
        throw std::runtime_error(FailureText("uinput keyboard"));
}
