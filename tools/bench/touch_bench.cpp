// `make bench` on Linux, inside the virtual machine of scripts/kernel-vm.sh: `quenrick-cli touches
// --json` reading a uhid frame that sends 1,000 touch reports a second for 30 s, beside hid-multitouch:
// reports in against contacts out (none may be lost) and the command's processor time per report.
// evtest, the usual tool for a look at touches, is not in the machine; where it is, run it on the same
// event node for the comparison.
// Usage: touch_bench (quenrick-cli beside it)

#include "SimulatedFrame.h"
#include "TouchDigitizer.h"
#include "evdev_touches.h"
#include "program_run.h"
#include "uhid_frame.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kReportsPerSecond = 1000;
constexpr int kSeconds = 30;
constexpr int kReports = kReportsPerSecond * kSeconds;
// The command's own time: the reports' 30 s and room on either side for its start and the last report.
constexpr int kCommandSeconds = kSeconds + 5;
constexpr auto kStartMargin = 500ms;

double CpuSecondsOfChildren() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A scan of one contact whose X numbers the report, so that a lost or reordered one shows.
std::vector<uint8_t> NumberedReport(int number) {
    const uint16_t x = static_cast<uint16_t>(number % (touch_digitizer::kLogicalMaximum + 1));
    return DigitizerReports({{1, true, x, 1000}}, static_cast<uint64_t>(number)).front();
}

}  // namespace

int main() {
    try {
        UhidFrame frame(SimulatedFrame::Create());
        const std::string node = frame.WaitForNode();
        EvdevTouches evdev(TouchEventNode(node));
        const double cpuBefore = CpuSecondsOfChildren();
        ProgramRun run;
        std::thread cli([&] {
            run = RunProgram(
                {BesideThisProgram("quenrick-cli"), "touches", "--json", "--seconds", std::to_string(kCommandSeconds)},
                std::nullopt, {}, std::chrono::seconds(kCommandSeconds + 10));
        });
        while (!OpenedByAnotherProcess(node)) std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(kStartMargin);

        const auto start = std::chrono::steady_clock::now();
        int sent = 0;
        for (int i = 0; i < kReports; ++i) {
            std::this_thread::sleep_until(start + std::chrono::microseconds(i * 1000000LL / kReportsPerSecond));
            sent += frame.SendInputReport(NumberedReport(i)) ? 1 : 0;
        }
        const double sendingSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cli.join();
        const double cpuSeconds = CpuSecondsOfChildren() - cpuBefore;
        if (run.exitCode != 0) throw std::runtime_error("quenrick-cli ended with " + std::to_string(run.exitCode));

        std::istringstream lines(run.out);
        std::string line;
        std::getline(lines, line);  // the header
        int scans = 0, inOrder = 0;
        while (std::getline(lines, line)) {
            const std::string x = "\"x\": " + std::to_string(scans % (touch_digitizer::kLogicalMaximum + 1)) + ",";
            inOrder += line.find(x) != std::string::npos ? 1 : 0;
            ++scans;
        }
        const size_t evdevFrames = evdev.Frames(200ms).size();

        std::printf("quenrick-cli touches --json on Linux 6.1 (a uhid frame beside hid-multitouch, qemu TCG):\n");
        std::printf("  %-56s %9d in %.1f s (%.0f a second)\n", "reports sent", sent, sendingSeconds,
                    sent / sendingSeconds);
        std::printf("  %-56s %9d, %d in order, %d lost\n", "scans printed (one contact each)", scans, inOrder,
                    sent - scans);
        std::printf("  %-56s %9zu\n", "frames hid-multitouch gave evdev meanwhile", evdevFrames);
        std::printf("  %-56s %9.1f us\n", "processor time per report (user and system)", cpuSeconds * 1e6 / sent);
        std::printf("  %-56s %9s\n", "evtest on the same event node", "not in the machine");
        if (!run.err.empty()) std::printf("  standard error: %s", run.err.c_str());
        return scans == sent && inOrder == sent ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "touch_bench: %s\n", error.what());
        return 1;
    }
}
