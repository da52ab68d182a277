// Where a source of the frame's touch reports hands them over, on the thread that owns the source: the
// Windows raw input window, the demos' simulated frame. The feed puts the reports together into scans.
#pragma once

#include "SystemError.h"
#include "TouchLayout.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Why a source has nothing to hand over, or why it lacks a part: the call or the search that failed, and
// the system's error where a call failed.
struct TouchSourceFault {
    std::string what;
    SystemError error;
    bool noTouchScreen = false;  // the system has no touch screen that is the frame's
};

struct FoundTouchScreen {
    TouchLayout layout;
    // The Contact Count Maximum the frame answered; nullopt where it declares none or the read failed.
    std::optional<int64_t> declaredMaximum;
    std::optional<TouchSourceFault> maximumFault;  // why the read failed
};

class TouchFeed {
public:
    virtual ~TouchFeed() = default;
    virtual void TouchScreenFound(const FoundTouchScreen& screen) = 0;
    // One input report, its id byte first where the layout declares report ids.
    virtual void TouchReportReceived(std::span<const uint8_t> report) = 0;
    virtual void TouchSourceFailed(const TouchSourceFault& fault) = 0;
};
