/*
 * Runs the calibration demo with its output and wire record directed into a scratch folder, and
 * waits for what the X screen shows. The constructor fills in the environment and the files before
 * the process starts; the accessors read those files afresh on each call, so they can be used
 * while the demo runs. The screen helpers capture repeatedly until the picture fits or the time is
 * up.
 */
#include "calibrate_demo.h"

#include "harness/wait.h"

#include <algorithm>

namespace e2e {
namespace {

constexpr std::uint32_t kRootBlack = 0x000000;

std::filesystem::path Output(const ScratchFolder& folder) { return folder.Path() / "stdout.txt"; }
std::filesystem::path Errors(const ScratchFolder& folder) { return folder.Path() / "stderr.txt"; }
std::filesystem::path RecordFile(const ScratchFolder& folder) { return folder.Path() / "record.txt"; }

ChildOptions WithDefaults(ChildOptions options, const std::string& display, const ScratchFolder& folder) {
    // An entry with no value removes that variable from the environment the demo would inherit.
    const std::map<std::string, std::optional<std::string>> defaults{
        {"DISPLAY", display},
        {"WAYLAND_DISPLAY", std::nullopt},
        {"SDL_VIDEODRIVER", std::nullopt},
        {"LANG", "C.UTF-8"},
        {"LC_ALL", std::nullopt},
        {"LC_MESSAGES", std::nullopt},
        {kDemoRecord, RecordFile(folder).string()},
        // Under AddressSanitizer: the system libraries' own memory is not reported as leaks.
        {"LSAN_OPTIONS", "suppressions=" QUENRICK_LSAN_SUPPRESSIONS ":print_suppressions=0"},
    };
    // emplace leaves an existing name alone, so a test can replace a default, or remove it by
    // passing the name with no value.
    for (const auto& [name, value] : defaults) options.environment.emplace(name, value);  // the test's win
    // The output files are set regardless of the options, because StandardOutput and StandardError
    // read exactly these.
    options.standardOutput = Output(folder);
    options.standardError = Errors(folder);
    return options;
}

}  // namespace

// m_folder is declared before m_process, and that order matters: the folder must exist before its
// paths go to the child, and on destruction the process is ended before its folder is removed.
CalibrateDemo::CalibrateDemo(const std::filesystem::path& program, const std::string& display, ChildOptions options)
    : m_process(ChildProcess::Start(program, WithDefaults(std::move(options), display, m_folder))) {}

std::string CalibrateDemo::StandardOutput() const { return ReadTextFile(Output(m_folder)); }

std::string CalibrateDemo::StandardError() const { return ReadTextFile(Errors(m_folder)); }

WireRecord CalibrateDemo::Record() const { return ReadWireRecord(RecordFile(m_folder)); }

std::string CalibrateDemo::RecordText() const { return ReadTextFile(RecordFile(m_folder)); }

ScreenArea WholeScreen(const XDisplay& screen) { return ScreenArea{0, 0, screen.Width(), screen.Height()}; }

std::optional<Bitmap> WaitForTarget(const XDisplay& screen, const ScreenArea& area, int target,
                                    std::chrono::milliseconds timeout) {
    std::optional<Bitmap> captured;
    const bool shown = WaitUntil(
        [&] {
            // Kept outside the lambda so that the caller gets the very image that passed the
            // check, not a later capture.
            captured = screen.Capture(area.left, area.top, area.width, area.height);
            return TargetShown(*captured) == target;
        },
        timeout);
    return shown ? captured : std::nullopt;
}

bool WaitForEmptyScreen(const XDisplay& screen, std::chrono::milliseconds timeout) {
    return WaitUntil(
        [&] {
            const Bitmap captured = screen.Capture();
            const std::vector<std::uint32_t>& pixels = captured.Pixels();
            // One pixel of another colour anywhere on the screen is enough to keep waiting.
            return std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t pixel) { return pixel == kRootBlack; });
        },
        timeout);
}

}  // namespace e2e
