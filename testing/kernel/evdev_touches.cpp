/*
 * Finds the evdev node that belongs to a hidraw node by looking through sysfs, then turns that
 * node's raw events into lists of contact positions, one list for a frame. The node shows up some
 * time after the device does, so the search repeats until a deadline; the path it yields is what
 * the reader class opens. A separate check walks /proc to see whether another process holds a path
 * open.
 */
#include "evdev_touches.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/input.h>
#include <map>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);
// The touch screen's input is the one that reports multitouch positions: its abs capabilities, a hex
// bit mask written most significant word first, hold ABS_MT_POSITION_X in their last word.
constexpr unsigned kBitsPerWord = 64;
static_assert(ABS_MT_POSITION_X < kBitsPerWord);

std::string FirstLine(const fs::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string FindTouchEventNode(const std::string& hidrawNode) {
    const fs::path inputs = fs::path("/sys/class/hidraw") / fs::path(hidrawNode).filename() / "device" / "input";
    // With an error code, a folder that is not there yet gives an empty loop instead of an
    // exception, so the caller gets an empty string and can look again.
    std::error_code error;
    for (const fs::directory_entry& input : fs::directory_iterator(inputs, error)) {
        const std::string abs = FirstLine(input.path() / "capabilities" / "abs");
        // Without a space, npos + 1 wraps to 0 and the whole line is parsed. In 260800000000003
        // the digit 6 sets bits 53 and 54; ABS_MT_POSITION_X is 0x35, or 53, so that input
        // matches. An unreadable file gives 0 and is passed over.
        const unsigned long long lastWord = std::strtoull(abs.substr(abs.find_last_of(' ') + 1).c_str(), nullptr, 16);
        if (((lastWord >> ABS_MT_POSITION_X) & 1u) == 0) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(input.path(), error)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("event") && fs::exists("/dev/input/" + name)) return "/dev/input/" + name;
        }
    }
    return {};
}

}  // namespace

std::string TouchEventNode(const std::string& hidrawNode, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const std::string node = FindTouchEventNode(hidrawNode);
        if (!node.empty()) return node;
        // Checked after a look, so even a limit of zero looks once.
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("no touch screen event node for " + hidrawNode);
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Frames needs O_NONBLOCK: its inner loop ends when a read finds nothing more, where a blocking
// read would hang.
EvdevTouches::EvdevTouches(const std::string& eventNode)
    : m_fd(::open(eventNode.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (m_fd < 0) throw std::runtime_error(eventNode + ": " + std::strerror(errno));
}

EvdevTouches::~EvdevTouches() { ::close(m_fd); }

std::vector<std::vector<std::pair<int, int>>> EvdevTouches::Frames(std::chrono::milliseconds quiet) {
    struct Slot {
        int trackingId = -1;
        int x = 0;
        int y = 0;
    };
    // Kept across frames because evdev reports changes only: a contact that moves in x alone keeps
    // its last y. Events before the first ABS_MT_SLOT belong to slot 0.
    std::map<int, Slot> slots;
    int slot = 0;
    std::vector<std::vector<std::pair<int, int>>> frames;
    pollfd wait{m_fd, POLLIN, 0};
    // The wait starts afresh after each batch, so `quiet` limits the gap between events and not
    // the whole reading.
    while (::poll(&wait, 1, static_cast<int>(quiet.count())) > 0) {
        input_event event{};
        while (::read(m_fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event)) {
            if (event.type == EV_ABS && event.code == ABS_MT_SLOT) slot = event.value;
            if (event.type == EV_ABS && event.code == ABS_MT_TRACKING_ID) slots[slot].trackingId = event.value;
            if (event.type == EV_ABS && event.code == ABS_MT_POSITION_X) slots[slot].x = event.value;
            if (event.type == EV_ABS && event.code == ABS_MT_POSITION_Y) slots[slot].y = event.value;
            if (event.type != EV_SYN || event.code != SYN_REPORT) continue;
            // Contacts at (100, 200) in slot 0 and (50, 80) in slot 1 give {(50, 80), (100, 200)},
            // whichever slot the kernel chose. When the last contact lifts, its tracking id is -1
            // and the frame is an empty list.
            std::vector<std::pair<int, int>> down;
            for (const auto& [number, state] : slots)
                if (state.trackingId >= 0) down.emplace_back(state.x, state.y);
            std::sort(down.begin(), down.end());
            frames.push_back(std::move(down));
        }
    }
    return frames;
}

// Compares the link targets under /proc/<pid>/fd as text, so `path` must be spelled as the kernel
// reports it. Processes whose fd folder cannot be read count as not holding it.
bool OpenedByAnotherProcess(const std::string& path) {
    const std::string self = std::to_string(::getpid());
    std::error_code error;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", error)) {
        const std::string pid = process.path().filename().string();
        if (pid == self || !std::all_of(pid.begin(), pid.end(), ::isdigit)) continue;
        std::error_code unreadable;
        for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", unreadable))
            if (fs::read_symlink(fd.path(), unreadable) == path) return true;
    }
    return false;
}
