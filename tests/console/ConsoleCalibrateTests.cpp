// quenrick-calibrate on a console with no desktop, as on a kiosk: SDL's kmsdrm backend on the kernel's
// mode setting, in a virtual machine with a virtual GPU that runs this machine's userland
// (scripts/host-vm.sh --screen), with udev as a kiosk has it. The frame is a uhid device of this program,
// and its own digitizer touches the check through hid-multitouch and evdev; a keyboard comes through
// uinput. The screen is read from QEMU's dumps of what the GPU scans out. The environment names the
// program: QUENRICK_CALIBRATE.
#include "Reports.h"
#include "SimulatedFrame.h"
#include "TouchDigitizer.h"
#include "calibration_targets.h"
#include "check_targets.h"
#include "program_run.h"
#include "uhid_frame.h"
#include "uinput_keyboard.h"
#include "vm_screen.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <doctest/doctest.h>
#include <functional>
#include <linux/input-event-codes.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kExitGood = 0;
constexpr int kExitCalibrateAgain = 1;
constexpr int kExitEndedEarly = 3;
constexpr int kScreenWidth = 1024;  // scripts/host-vm.sh --screen, as tests/console/CMakeLists.txt sets it
constexpr int kScreenHeight = 768;
// Under emulation a dump takes a good part of a second: the frame captures each point by itself after
// this many status reports (one every 200 ms), so that every target is on the screen for a few dumps.
constexpr unsigned kStatusReportsBeforeCapture = 10;
// A screen that has not come in this time is taken for never coming; a program that has not ended in
// this time after its last screen, for hung.
constexpr auto kScreenLimit = 60s;
constexpr auto kExitLimit = 30s;

constexpr int kTouchLogicalMaximum = touch_digitizer::kLogicalMaximum;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) throw std::runtime_error(std::string("no ") + name + " in the environment");
    return value;
}

// udevd tells SDL which input devices are keyboards and touch screens, as on a kiosk's console.
void StartUdevOnce() {
    static const int started = RunProgram({"/bin/sh", "-c",
                                           "{ /lib/systemd/systemd-udevd --daemon && udevadm trigger --action=add "
                                           "&& udevadm settle; } >/dev/null 2>&1"},
                                          std::nullopt, {}, kEmulatedDesktopTimeLimit)
                                   .exitCode;
    REQUIRE(started == 0);
}

// The program on the console: SDL's kmsdrm backend, as no X or Wayland server is there to be found.
std::unique_ptr<BackgroundProgram> StartOnConsole(std::vector<std::string> arguments) {
    ::setenv("SDL_VIDEODRIVER", "kmsdrm", 1);
    arguments.insert(arguments.begin(), Environment("QUENRICK_CALIBRATE"));
    return std::make_unique<BackgroundProgram>(std::move(arguments), kEmulatedDesktopTimeLimit);
}

// Dumps the screen until it shows what `shows` looks for; false when the program ended or time ran out.
bool WaitForScreen(const BackgroundProgram& program, VmScreen& screen,
                   const std::function<bool(const e2e::Bitmap&)>& shows) {
    const auto deadline = std::chrono::steady_clock::now() + kScreenLimit;
    while (!program.Ended() && std::chrono::steady_clock::now() < deadline) {
        const std::optional<e2e::Bitmap> picture = screen.Dump();
        if (picture && shows(*picture)) return true;
    }
    return false;
}

ProgramRun WaitForEnd(BackgroundProgram& program) {
    std::optional<ProgramRun> run = program.WaitForEnd(kExitLimit);
    REQUIRE_MESSAGE(run.has_value(), "the program did not end");
    return *run;
}

bool IsSendOf(const WireEvent& event, uint8_t command) {
    return event.kind == WireEvent::Kind::Send && event.bytes.size() > kCommandIndex &&
           event.bytes[kCommandIndex] == command;
}

// The frame's record ends with the exit command: three exit reports, and not one before them.
void CheckEndsWithExitCommand(const SimulatedFrame& frame) {
    const std::vector<WireEvent> traffic = frame.Traffic();
    REQUIRE(traffic.size() > kExitSendCount);
    for (size_t i = traffic.size() - kExitSendCount; i < traffic.size(); ++i) CHECK(IsSendOf(traffic[i], kCmdExit));
    size_t exits = 0;
    for (const WireEvent& event : traffic) exits += IsSendOf(event, kCmdExit) ? 1 : 0;
    CHECK(exits == kExitSendCount);
}

// A frame on the real kernel, found by the program through its hidraw node.
struct PluggedFrame {
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create();
    UhidFrame device{frame};
    std::string node = device.WaitForNode();
};

uint16_t Logical(int pixel, int screenLength) {
    // The first logical value whose pixel is this one, however SDL and the program round.
    return static_cast<uint16_t>(std::ceil(double(pixel) * kTouchLogicalMaximum / screenLength));
}

// A finger put down at a pixel of the screen and lifted again, through the frame's digitizer.
void Touch(const UhidFrame& device, int x, int y) {
    const uint16_t logicalX = Logical(x, kScreenWidth);
    const uint16_t logicalY = Logical(y, kScreenHeight);
    for (const bool tip : {true, false})
        for (const std::vector<uint8_t>& report : DigitizerReports({{0, tip, logicalX, logicalY}}, 0))
            REQUIRE(device.SendInputReport(report));
}

// A whole-pixel place on this screen; for a target, the pixel nearest its centre, from which the check
// measures.
struct Pixel {
    int x;
    int y;
};

Pixel CheckTargetPixel(int target) {
    const e2e::ScreenPointF centre = e2e::CheckTargetCentreWithin(target, kScreenWidth, kScreenHeight);
    return {static_cast<int>(std::lround(centre.x)), static_cast<int>(std::lround(centre.y))};
}

}  // namespace

TEST_CASE("a whole calibration on the console: targets 1 to 4 at 10 % and 90 %, exit 0, the exit command last") {
    StartUdevOnce();
    PluggedFrame plugged;
    plugged.frame->ChangeSettings(
        [](FrameSettings& s) { s.SetAck(AckBehaviour::AfterStatusReports(kStatusReportsBeforeCapture)); });
    VmScreen screen;

    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<BackgroundProgram> program = StartOnConsole({});
    std::vector<int> shown;
    unsigned dumps = 0;
    while (!program->Ended()) {
        REQUIRE(std::chrono::steady_clock::now() - start < kScreenLimit * e2e::kLastTarget);
        const std::optional<e2e::Bitmap> picture = screen.Dump();
        ++dumps;
        if (!picture) continue;
        CHECK(picture->Width() == kScreenWidth);
        const std::optional<int> target = e2e::TargetShown(*picture);
        if (target && (shown.empty() || shown.back() != *target)) shown.push_back(*target);
    }
    const ProgramRun result = WaitForEnd(*program);
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    MESSAGE("quenrick-calibrate on kmsdrm: " << elapsed.count() << " ms, " << dumps << " screen dumps\n"
                                             << result.out << result.err);
    std::string shownInOrder;
    for (int target : shown) shownInOrder += std::to_string(target) + " ";
    CAPTURE(shownInOrder);
    CHECK(shown == std::vector<int>{1, 2, 3, 4});
    CHECK(result.exitCode == kExitGood);
    CheckEndsWithExitCommand(*plugged.frame);
    for (int point = kFirstPoint; point < kFirstPoint + kPointCount; ++point)
        CHECK(plugged.frame->IsPointCaptured(point));
}

TEST_CASE("Escape on a keyboard at target 2: exit 3, and the exit command is the last the frame hears") {
    StartUdevOnce();
    PluggedFrame plugged;
    plugged.frame->ChangeSettings([](FrameSettings& s) {
        s.SetAck(AckBehaviour::AfterStatusReports(kStatusReportsBeforeCapture));
        s.ack[2] = AckBehaviour::Never();
    });
    UinputKeyboard keyboard({KEY_ESC});
    VmScreen screen;

    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<BackgroundProgram> program = StartOnConsole({});
    REQUIRE(WaitForScreen(*program, screen, [](const e2e::Bitmap& picture) { return e2e::TargetShown(picture) == 2; }));
    keyboard.Press(KEY_ESC);
    const ProgramRun result = WaitForEnd(*program);
    MESSAGE("quenrick-calibrate on kmsdrm, Escape at target 2: "
            << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()
            << " ms\n"
            << result.out << result.err);
    CHECK(result.exitCode == kExitEndedEarly);
    CheckEndsWithExitCommand(*plugged.frame);
    CHECK_FALSE(plugged.frame->IsPointCaptured(2));
}

TEST_CASE("the check on the console, touched by the frame's own digitizer: 5 px off is good, 40 px off is not") {
    struct Case {
        std::string name;
        std::vector<Pixel> offsets;  // from each target's centre, in order
        int exitCode;
        const char* verdict;
    };
    const Case cases[] = {
        {"5 px right of each target", {{5, 0}, {5, 0}, {5, 0}, {5, 0}, {5, 0}}, kExitGood, "good"},
        {"40 px off", {{40, 0}, {0, 40}, {-40, 0}, {0, -40}, {40, 0}}, kExitCalibrateAgain, "calibrate again"},
    };
    StartUdevOnce();
    for (const Case& c : cases) {
        CAPTURE(c.name);
        PluggedFrame plugged;
        UinputKeyboard keyboard({KEY_ENTER});
        VmScreen screen;
        const auto start = std::chrono::steady_clock::now();
        const std::unique_ptr<BackgroundProgram> program = StartOnConsole({"--check", "--json"});
        for (int target = 1; target <= e2e::kCheckTargetCount; ++target) {
            CAPTURE(target);
            REQUIRE(WaitForScreen(*program, screen,
                                  [&](const e2e::Bitmap& picture) { return e2e::ShowsCheckTarget(picture, target); }));
            const Pixel centre = CheckTargetPixel(target);
            const Pixel offset = c.offsets[target - 1];
            Touch(plugged.device, centre.x + offset.x, centre.y + offset.y);
        }
        REQUIRE(
            WaitForScreen(*program, screen, [](const e2e::Bitmap& picture) { return e2e::ShowsCheckResult(picture); }));
        keyboard.Press(KEY_ENTER);
        const ProgramRun result = WaitForEnd(*program);
        MESSAGE(
            "quenrick-calibrate --check --json on kmsdrm, "
            << c.name << ": "
            << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()
            << " ms\n"
            << result.out << result.err);
        CHECK(result.exitCode == c.exitCode);
        const nlohmann::json figures = nlohmann::json::parse(result.out);
        REQUIRE(figures["targets"].size() == e2e::kCheckTargetCount);
        for (int i = 0; i < e2e::kCheckTargetCount; ++i) {
            CAPTURE(i);
            CHECK(figures["targets"][i]["dx"] == c.offsets[i].x);
            CHECK(figures["targets"][i]["dy"] == c.offsets[i].y);
        }
        CHECK(figures["verdict"] == c.verdict);
        // The check never speaks to the frame: its touches only came from it.
        CHECK(plugged.frame->Traffic().empty());
    }
}
