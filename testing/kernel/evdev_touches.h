// What the kernel's input stack (hid-multitouch through evdev) makes of a frame's touches: the event
// node of its touch screen, and the contacts down at each of its frames (SYN_REPORT), as a desktop
// reads them.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

// The /dev path of the event node hid-multitouch made for the touch screen of the HID device behind
// `hidrawNode`; throws when it does not appear in time.
std::string TouchEventNode(const std::string& hidrawNode, std::chrono::milliseconds limit = std::chrono::seconds(5));

// An event node opened for reading, closed with this.
class EvdevTouches {
public:
    explicit EvdevTouches(const std::string& eventNode);  // throws when it cannot be opened
    ~EvdevTouches();
    EvdevTouches(const EvdevTouches&) = delete;
    EvdevTouches& operator=(const EvdevTouches&) = delete;

    // The positions (x, y) of the contacts down after each frame, sorted, read until `quiet` passes
    // without an event.
    std::vector<std::vector<std::pair<int, int>>> Frames(std::chrono::milliseconds quiet);

private:
    int m_fd = -1;
};

// Whether a process other than this one holds `path` open, as a program that reads a node does.
bool OpenedByAnotherProcess(const std::string& path);
