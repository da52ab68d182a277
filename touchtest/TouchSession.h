// A touch test's session: the frame's scans as `quenrick-cli touches --json` writes them (TouchLines.h),
// and, where the touch test made it, a line of its own with the device information and the marks of its
// steps. A plain `touches` recording is a session without marks. The measures read nothing else, so a
// session saved on one machine is judged the same on another.
//
// The touch test's line, version 1, anywhere after the header:
//   {"quenrick_touch_test": 1, "device_info": ["3", "1", "120", "68", "1", "1", "12", "2024-05-01",
//    "00-00-00-00-00-00"],
//    "steps": [{"step": "hold", "from_ms": 1000, "to_ms": 3000, "fingers": 1,
//               "guide": [[16383, 16383]]}, ...]}
// ("device_info": the nine information fields, optional; "step": "cover", "hold", "line" or "fingers";
// "fingers": how many fingers the step asks for at once; "guide": its points in the frame's logical units,
// a held point or a line's two ends). A later version only adds keys.
#pragma once

#include "DeviceInfoFields.h"
#include "TouchReportSource.h"
#include "TouchScans.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kTouchTestLineVersion = 1;

struct SessionScan {
    uint64_t timeMs = 0;  // as the scan arrived
    TouchScan scan;
};

struct GuidePoint {
    int64_t x = 0;
    int64_t y = 0;
};

struct StepMark {
    enum class Kind { Cover, Hold, Line, Fingers };
    Kind kind = Kind::Cover;
    uint64_t fromMs = 0;
    uint64_t toMs = 0;
    int64_t fingers = 1;
    std::vector<GuidePoint> guide;
};

struct TouchSession {
    TouchSourceFacts frame;
    std::optional<DeviceInfoFields> deviceInfo;
    std::vector<StepMark> steps;  // empty for a plain recording
    std::vector<SessionScan> scans;

    int64_t DeclaredContacts() const { return frame.declaredMaximum.value_or(frame.contactsByLayout); }
};

// What a session file holds at most: beyond these it is not a recording of a touch test but garbage, and
// reading it would only take memory. An hour of a frame scanning at 200 Hz, and a test's steps many times.
constexpr size_t kMostSessionScans = 200 * 3600;
constexpr size_t kMostSessionSteps = 1000;
constexpr size_t kMostGuidePoints = 16;
// A scan of the most contacts a frame tracks, and the touch test's line, are far shorter; a longer line
// would be parsed whole before anything in it could be refused.
constexpr size_t kLongestSessionLine = size_t(1) << 20;

struct LoadedSession {
    std::optional<TouchSession> session;
    std::string error;  // why there is no session: names the line and what is wrong with it
};

LoadedSession LoadTouchSession(std::string_view text);
