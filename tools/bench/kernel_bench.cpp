// `make bench` on Linux, inside the virtual machine of scripts/kernel-vm.sh: `quenrick-cli info` on the
// real kernel from start to exit, next to the query's floor plus a minimal program's start-up, both
// measured alternately in one run.
// Usage: kernel_bench (quenrick-cli and minimal_program beside it)

#include "SimulatedFrame.h"
#include "figures.h"
#include "program_run.h"
#include "uhid_frame.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 10;
// The information query's floor: one send, 200 ms, one read that is answered.
constexpr double kInfoQueryFloorMs = 200;

double RunToExitMs(const std::vector<std::string>& arguments) {
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = RunProgram(arguments);
    const double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (run.exitCode != 0) throw std::runtime_error(arguments[0] + " ended with " + std::to_string(run.exitCode));
    return elapsed;
}

}  // namespace

int main() {
    try {
        UhidFrame frame(SimulatedFrame::Create());
        frame.WaitForNode();
        const std::string cli = BesideThisProgram("quenrick-cli");
        const std::string minimal = BesideThisProgram("minimal_program");
        std::vector<double> info, yardstick, ratios;
        for (int run = 0; run < kRuns; ++run) {
            info.push_back(RunToExitMs({cli, "info"}));
            yardstick.push_back(RunToExitMs({minimal}));
            ratios.push_back(info.back() / (kInfoQueryFloorMs + yardstick.back()));
        }
        std::printf("quenrick-cli info on Linux 6.1 (a uhid frame driven by hid-multitouch, qemu TCG), %d runs each, "
                    "alternating:\n",
                    kRuns);
        bench::PrintFigure("  start to exit", info, "ms");
        bench::PrintFigure("  minimal static program: start to exit", yardstick, "ms");
        std::printf("  %-56s %9.2f ms\n", "protocol floor (one send, 200 ms, one read)", kInfoQueryFloorMs);
        bench::PrintFigure("  ratio info / (floor + minimal program) (pairwise)", ratios, "x");
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kernel_bench: %s\n", error.what());
        return 1;
    }
}
