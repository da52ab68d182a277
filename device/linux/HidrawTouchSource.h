// The frame's touch reports on Linux: the hidraw node that holds its touch screen collection, read
// beside the system's own driver (each reader of a hidraw node gets every input report). The collection
// is in the frame's own node, or in the node of another interface of the same USB device: a frame with
// two interfaces. The source owns only its own open node, which no frame worker or lock knows of; the
// command that reads it is single-threaded.
#pragma once

#include "HidrawCalls.h"
#include "HidrawInputCalls.h"
#include "HidrawNodes.h"
#include "SystemError.h"
#include "TouchReportSource.h"

#include <memory>
#include <string>
#include <vector>

struct HidrawTouchOpening {
    std::unique_ptr<TouchReportSource> source;
    bool noTouchScreen = false;  // the frame's USB device has no node with a touch screen collection it can read
    SystemError error;           // the node would not open
    std::string why;             // a line for the user, when there is no source
};

// The nodes to look in, in order: the frame's own (`frameNode`, its /dev path), then every other node
// whose HID device sits on the same USB device. A node that is on no USB device (uhid) has no others.
std::vector<HidrawNode> TouchCandidateNodes(const HidrawRoots& roots, const std::string& frameNode);

// `calls` and `input` must outlive the source.
HidrawTouchOpening OpenHidrawTouchSource(const HidrawRoots& roots, HidrawCalls& calls, HidrawInputCalls& input,
                                         const std::string& frameNode);
