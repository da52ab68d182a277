// quenrick-calibrate on a console with no desktop, as on a kiosk: SDL's kmsdrm backend on the kernel's
// mode setting, in a virtual machine with a virtual GPU that runs this machine's userland
// (scripts/host-vm.sh --screen). The frame is a uhid device of this program; the screen is read from
// QEMU's dumps of what the GPU scans out. The environment names the program: QUENRICK_CALIBRATE.
#include "Reports.h"
#include "SimulatedFrame.h"
#include "calibration_targets.h"
#include "program_run.h"
#include "uhid_frame.h"
#include "vm_screen.h"

#include <chrono>
#include <cstdlib>
#include <doctest/doctest.h>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kExitCalibrated = 0;
// Under emulation a dump takes a good part of a second: the frame captures each point by itself after
// this many status reports (one every 200 ms), so that every target is on the screen for a few dumps.
constexpr unsigned kStatusReportsBeforeCapture = 10;
// A calibration that has not ended in this time is taken for hung.
constexpr auto kCalibrationLimit = 180s;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) throw std::runtime_error(std::string("no ") + name + " in the environment");
    return value;
}

// The program on the console: SDL's kmsdrm backend, as no X or Wayland server is there to be found.
std::future<ProgramRun> StartOnConsole(std::vector<std::string> arguments) {
    ::setenv("SDL_VIDEODRIVER", "kmsdrm", 1);
    arguments.insert(arguments.begin(), Environment("QUENRICK_CALIBRATE"));
    return std::async(std::launch::async, [arguments] { return RunProgram(arguments); });
}

bool IsSendOf(const WireEvent& event, uint8_t command) {
    return event.kind == WireEvent::Kind::Send && event.bytes.size() > kCommandIndex &&
           event.bytes[kCommandIndex] == command;
}

}  // namespace

TEST_CASE("a whole calibration on the console: targets 1 to 4 at 10 % and 90 %, exit 0, the exit command last") {
    auto frame = SimulatedFrame::Create();
    frame->ChangeSettings(
        [](FrameSettings& s) { s.SetAck(AckBehaviour::AfterStatusReports(kStatusReportsBeforeCapture)); });
    UhidFrame device(frame);
    device.WaitForNode();
    VmScreen screen;

    const auto start = std::chrono::steady_clock::now();
    std::future<ProgramRun> run = StartOnConsole({});
    std::vector<int> shown;
    unsigned dumps = 0;
    while (run.wait_for(0s) != std::future_status::ready) {
        REQUIRE(std::chrono::steady_clock::now() - start < kCalibrationLimit);
        const std::optional<e2e::Bitmap> picture = screen.Dump();
        ++dumps;
        if (!picture) continue;
        CHECK(picture->Width() == 1024);
        const std::optional<int> target = e2e::TargetShown(*picture);
        if (target && (shown.empty() || shown.back() != *target)) shown.push_back(*target);
    }
    const ProgramRun result = run.get();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    MESSAGE("quenrick-calibrate on kmsdrm: " << elapsed.count() << " ms, " << dumps << " screen dumps\n"
                                             << result.out << result.err);
    CHECK(shown == std::vector<int>{1, 2, 3, 4});
    CHECK(result.exitCode == kExitCalibrated);

    const std::vector<WireEvent> traffic = frame->Traffic();
    REQUIRE(traffic.size() > kExitSendCount);
    for (size_t i = traffic.size() - kExitSendCount; i < traffic.size(); ++i) CHECK(IsSendOf(traffic[i], kCmdExit));
    CHECK_FALSE(IsSendOf(traffic[traffic.size() - kExitSendCount - 1], kCmdExit));
    for (int point = kFirstPoint; point < kFirstPoint + kPointCount; ++point) CHECK(frame->IsPointCaptured(point));
}
