// `make bench` for quenrick-calibrate on an Xvfb display of its own (SDL's X11 backend): start-up to the
// first target on screen, resident memory and processor use while a target waits, each next to a
// minimal SDL program that covers the display (minimal_sdl_window); and a whole calibration against a
// frame that acknowledges at once, next to the protocol's floor, as the Windows benchmark measures it.
// Usage: calibrate_bench <quenrick-calibrate-demo> <minimal_sdl_window>

#include "calibrate_demo.h"
#include "figures.h"
#include "harness/wait.h"
#include "x_server.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr int kRuns = 5;
constexpr auto kSettle = 1s;
constexpr auto kIdleSpan = 2s;
// The protocol's floor for a whole calibration: four points of 400 ms each, then three exit reports
// followed by 10 ms each.
constexpr double kCalibrationFloorMs = 4 * 400 + 3 * 10;
constexpr double kExitReportGapMs = 10;
// Both programs cover the display with this colour in their first picture (quenrick-calibrate's with its
// target and instructions on it): a program is up once the screen's centre shows it. One pixel is read,
// so that reading the screen costs both programs' figures the same.
constexpr std::uint32_t kBackground = 0xF0F0F0;

double SteadyNowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The process's resident memory now, in MiB (VmRSS of /proc/<pid>/status).
double ResidentMib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Processor time the process has used so far (user and system), in milliseconds.
double ProcessorMs(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which ends in the last ')': utime and stime are 14th and 15th.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) fields >> skipped;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Running {
    double startMs;
    double residentMib;
    double idlePercent;
};

bool ScreenUp(const e2e::XDisplay& display) {
    return display.Capture(e2e::kCalibrateScreenWidth / 2, e2e::kCalibrateScreenHeight / 2, 1, 1).Pixels()[0] ==
           kBackground;
}

// How long the program took until its first picture was up, and what it then holds and uses.
Running Measure(const e2e::XDisplay& display, e2e::ChildProcess& process) {
    const e2e::Stopwatch clock;
    if (!e2e::WaitUntil([&] { return ScreenUp(display); }, e2e::kCalibrateShowTimeout))
        throw std::runtime_error("a program showed nothing");
    Running running{static_cast<double>(clock.Elapsed().count()), 0, 0};
    std::this_thread::sleep_for(kSettle);
    running.residentMib = ResidentMib(process.Id());
    const double before = ProcessorMs(process.Id());
    std::this_thread::sleep_for(kIdleSpan);
    running.idlePercent =
        100.0 * (ProcessorMs(process.Id()) - before) / std::chrono::duration<double, std::milli>(kIdleSpan).count();
    return running;
}

void End(e2e::ChildProcess& process) {
    process.Signal(SIGTERM);
    process.WaitForExit(e2e::kCalibrateExitTimeout);
}

void StartupAndMemory(const e2e::XServer& server, const e2e::XDisplay& display, const std::string& calibrate,
                      const std::string& minimal) {
    std::vector<double> startCalibrate, startMinimal, startRatios, rssCalibrate, rssMinimal, idleCalibrate, idleMinimal;
    for (int run = 0; run < kRuns; ++run) {
        {
            e2e::CalibrateDemo demo(calibrate, server.Display(), {{}, {{e2e::kDemoAck, e2e::kNeverAcks}}});
            const Running running = Measure(display, demo.Process());
            if (!e2e::TargetShown(display.Capture()))
                throw std::runtime_error("quenrick-calibrate-demo shows no target");
            End(demo.Process());
            startCalibrate.push_back(running.startMs);
            rssCalibrate.push_back(running.residentMib);
            idleCalibrate.push_back(running.idlePercent);
        }
        e2e::WaitForEmptyScreen(display, e2e::kCalibrateShowTimeout);
        {
            e2e::ChildProcess process = e2e::ChildProcess::Start(minimal, {{}, {{"DISPLAY", server.Display()}}});
            const Running running = Measure(display, process);
            End(process);
            startMinimal.push_back(running.startMs);
            rssMinimal.push_back(running.residentMib);
            idleMinimal.push_back(running.idlePercent);
        }
        e2e::WaitForEmptyScreen(display, e2e::kCalibrateShowTimeout);
        startRatios.push_back(startCalibrate.back() / startMinimal.back());
    }
    std::printf("quenrick-calibrate on Xvfb %d x %d (SDL's X11 backend), %d runs each, alternating:\n",
                e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight, kRuns);
    bench::PrintFigure("  quenrick-calibrate-demo: start to its first picture (target 1)", startCalibrate, "ms");
    bench::PrintFigure("  minimal SDL window: start to its first picture", startMinimal, "ms");
    bench::PrintFigure("  start-up ratio (pairwise)", startRatios, "x");
    bench::PrintFigure("  quenrick-calibrate-demo: resident memory, target 1 shown", rssCalibrate, "MiB");
    bench::PrintFigure("  minimal SDL window: resident memory", rssMinimal, "MiB");
    bench::PrintFigure("  quenrick-calibrate-demo: processor use while target 1 waits", idleCalibrate, "% of a core");
    bench::PrintFigure("  minimal SDL window: processor use while idle", idleMinimal, "% of a core");
}

void CalibrationTimes(const e2e::XServer& server, const e2e::XDisplay& display, const std::string& calibrate) {
    std::vector<double> wholeMs, floorRatios, ackToScreenMs;
    for (int run = 0; run < kRuns; ++run) {
        e2e::CalibrateDemo demo(calibrate, server.Display(), {{}, {{e2e::kDemoAck, e2e::kAcksAtOnce}}});
        std::vector<double> shownAt(e2e::kLastTarget + 1, 0.0);
        for (int target = e2e::kFirstTarget; target <= e2e::kLastTarget; ++target) {
            if (!e2e::WaitForTarget(display, e2e::WholeScreen(display), target, e2e::kCalibrateShowTimeout))
                throw std::runtime_error("target " + std::to_string(target) + " did not show");
            shownAt[target] = SteadyNowMs();
        }
        if (demo.Process().WaitForExit(e2e::kCalibrateExitTimeout) != 0)
            throw std::runtime_error("the calibration did not end");

        const e2e::WireRecord events = demo.Record();
        const std::vector<std::chrono::milliseconds> starts = e2e::SendTimes(events, e2e::PointStartReport(1));
        const std::vector<std::chrono::milliseconds> exits = e2e::SendTimes(events, e2e::ExitReport());
        if (starts.empty() || exits.empty()) throw std::runtime_error("the record lacks the calibration");
        const double whole =
            static_cast<double>(exits.back().count()) + kExitReportGapMs - static_cast<double>(starts.front().count());
        wholeMs.push_back(whole);
        floorRatios.push_back(whole / kCalibrationFloorMs);
        // The record's times are the steady clock's milliseconds, which this program shares.
        for (int point = e2e::kFirstTarget; point < e2e::kLastTarget; ++point) {
            if (const std::optional<size_t> at = e2e::FindFirst(events, e2e::AcknowledgementOf(point)))
                ackToScreenMs.push_back(shownAt[point + 1] - static_cast<double>(e2e::TimeOf(events[*at]).count()));
        }
        e2e::WaitForEmptyScreen(display, e2e::kCalibrateShowTimeout);
    }
    std::printf("A whole calibration against a frame that acknowledges at once, %d runs:\n", kRuns);
    std::printf("  %-56s %9.2f ms\n", "protocol floor (4 x 400 ms + 3 x 10 ms)", kCalibrationFloorMs);
    bench::PrintFigure("  first start report to last exit report + 10 ms", wholeMs, "ms");
    bench::PrintFigure("  ratio to the floor", floorRatios, "x");
    bench::PrintFigure("  acknowledgement read to next target seen on screen", ackToScreenMs, "ms");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: calibrate_bench <quenrick-calibrate-demo> <minimal_sdl_window>\n");
        return 64;
    }
    try {
        const e2e::XServer server = e2e::XServer::StartXvfb(e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight);
        const e2e::XDisplay display(server.Display());
        StartupAndMemory(server, display, argv[1], argv[2]);
        CalibrationTimes(server, display, argv[1]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "calibrate_bench: %s\n", error.what());
        return 1;
    }
}
