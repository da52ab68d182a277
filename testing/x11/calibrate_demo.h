#pragma once
// quenrick-calibrate-demo started on an X display of the test's own, as from a shell on a kiosk: with the
// X11 video backend, in English unless told otherwise, its output and its simulated frame's record in a
// scratch folder. And the screen read as a user reads it.

#include "calibration_targets.h"
#include "child_process.h"
#include "demo_settings.h"
#include "harness/bitmap.h"
#include "scratch_folder.h"
#include "wire_record.h"
#include "x_display.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace e2e {

// The X screen the demo is driven on, unless a test needs more than one display.
inline constexpr int kCalibrateScreenWidth = 1024;
inline constexpr int kCalibrateScreenHeight = 768;
// A loaded machine under AddressSanitizer starts the program in seconds, not milliseconds, and ends it as
// slowly.
inline constexpr std::chrono::seconds kCalibrateShowTimeout{30};
inline constexpr std::chrono::seconds kCalibrateExitTimeout{30};

class CalibrateDemo {
public:
    // `options.environment` is laid over the demo's own: DISPLAY, no Wayland, LANG=C.UTF-8, the record.
    CalibrateDemo(const std::filesystem::path& program, const std::string& display, ChildOptions options = {});

    ChildProcess& Process() { return m_process; }
    std::string StandardOutput() const;
    std::string StandardError() const;
    // What reached the simulated frame so far; as its lines, to show beside a failed check.
    WireRecord Record() const;
    std::string RecordText() const;

private:
    ScratchFolder m_folder;
    ChildProcess m_process;
};

// A part of the screen: one display of several, or the whole of one.
struct ScreenArea {
    int left;
    int top;
    int width;
    int height;
};

ScreenArea WholeScreen(const XDisplay& screen);

// A capture of `area` once it shows `target` alone (TargetShown); nothing when it did not in time.
std::optional<Bitmap> WaitForTarget(const XDisplay& screen, const ScreenArea& area, int target,
                                    std::chrono::milliseconds timeout);

// Whether the whole screen shows nothing but the black root window within `timeout`: every window gone.
bool WaitForEmptyScreen(const XDisplay& screen, std::chrono::milliseconds timeout);

}  // namespace e2e
