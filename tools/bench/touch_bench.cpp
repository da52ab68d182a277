// `make bench` on Linux, inside the virtual machine of scripts/kernel-vm.sh: `quenrick-cli touches
// --json` reading a uhid frame that sends 1,000 touch reports a second for 30 s, beside hid-multitouch:
// reports in against scans out, the gaps (a hidraw reader's queue holds 64 reports; a reader that falls
// further behind loses the oldest) and the command's processor time per report.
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
#include <cstdlib>
#include <cstring>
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
constexpr const char* kXKey = "\"x\": ";
constexpr long kXRange = touch_digitizer::kLogicalMaximum + 1;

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

        // Each scan's X numbers its report: a gap in the numbers is a report lost, a step back one out of order.
        std::istringstream lines(run.out);
        std::string line;
        std::getline(lines, line);  // the header
        int scans = 0, gaps = 0, backwards = 0;
        long previous = -1;
        while (std::getline(lines, line)) {
            const size_t at = line.find(kXKey);
            if (at == std::string::npos) continue;
            const long x = std::strtol(line.c_str() + at + std::strlen(kXKey), nullptr, 10);
            const long step = (x - previous + kXRange) % kXRange;
            if (previous >= 0 && step != 1) ++(step == 0 || step > kXRange / 2 ? backwards : gaps);
            previous = x;
            ++scans;
        }

        std::printf("quenrick-cli touches --json on Linux 6.1 (a uhid frame beside hid-multitouch, qemu TCG):\n");
        std::printf("  %-56s %9d in %.1f s (%.0f a second)\n", "reports sent", sent, sendingSeconds,
                    sent / sendingSeconds);
        std::printf("  %-56s %9d, %d lost in %d gaps, %d out of order\n", "scans printed (one contact each)", scans,
                    sent - scans, gaps, backwards);
        std::printf("  %-56s %9.1f us\n", "processor time per report (user and system)", cpuSeconds * 1e6 / sent);
        std::printf("  %-56s %9s\n", "evtest on the same event node", "not in the machine");
        if (!run.err.empty()) std::printf("  standard error: %s", run.err.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "touch_bench: %s\n", error.what());
        return 1;
    }
}
