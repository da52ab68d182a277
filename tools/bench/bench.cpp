// The benchmarks of `make bench`: each figure is measured side by side with its yardstick in one run.
// Usage: bench <Quenrick.exe> <Quenrick-demo.exe> <minimal_dialog.exe> <quenrick-cli-demo.exe> <minimal_console.exe>

#include "demo_driver.h"
#include "demo_session.h"
#include "demo_settings.h"
#include "harness/harness_error.h"
#include "harness/input.h"
#include "harness/program_under_test.h"
#include "harness/silence_watch.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "main_window_silence.h"
#include "measurements.h"
#include "wire_record.h"

#include <windows.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kRuns = 5;
// Kept in milliseconds because its count() is divided into processor milliseconds: 30 ms of work
// within the 2000 ms span is 1.5 %.
constexpr auto kIdleSpan = 2000ms;
constexpr auto kCalibrationTimeout = 20s;
// The protocol's floor for a whole calibration: four points of 400 ms each, then three exit reports
// followed by 10 ms each.
constexpr double kCalibrationFloorMs = 4 * 400 + 3 * 10;
// The pause after the last exit report leaves no event of its own in the record, so it is added by
// hand. It is the same 10 ms that kCalibrationFloorMs counts, and the two must change together.
constexpr double kExitReportGapMs = 10;
// A fixed sleep rather than a wait for a value: the silent frame gives the dialog no answer to
// wait for.
constexpr auto kFullQuery = 1600ms;
// Targets and points are numbered from 1, so this is both the last number and the count.
constexpr int kLastTarget = 4;
// The information query's floor: one send, 200 ms, one read that is answered.
constexpr double kInfoQueryFloorMs = 200;
constexpr auto kCommandTimeout = 20s;
// How long an idle minimal dialog is watched: about as long as the failed discovery's box and waits.
constexpr auto kIdleWatch = 4s;

// CalibrationTimes subtracts the record's times from this one, so both must come from the same
// clock with the same epoch.
double SteadyNowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A whole of zero or less gives 0 instead of a division by zero. The result can pass 100 when
// several threads work at once, since the whole is the time of one core.
double Percent(double part, double whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

// Each byte becomes one wide character, which fits plain ASCII paths. The index must be below
// argc: main checks the count before it calls this.
std::filesystem::path Argument(char** argv, int index) {
    const std::string text = argv[index];
    return e2e::WindowsPathOf(std::wstring(text.begin(), text.end()));
}

// Start-up until the main window shows, and processor use and resident memory while it waits, next to a
// minimal dialog.
void StartupAndIdle(const std::filesystem::path& quenrick, const std::filesystem::path& minimal) {
    std::vector<double> startQuenrick, startMinimal, idleQuenrick, idleMinimal, startRatios;
    std::vector<double> residentQuenrick, residentMinimal;
    // The two programs take turns within a run, so a slow drift in the machine's load touches both
    // lists alike, and each ratio compares neighbours in time.
    for (int run = 0; run < kRuns; ++run) {
        double started[2] = {};
        const std::filesystem::path* programs[2] = {&quenrick, &minimal};
        // 0 is Quenrick.exe and 1 the minimal dialog, in `programs`, in `started` and in the
        // choice of list below.
        for (int which = 0; which < 2; ++which) {
            e2e::Stopwatch clock;
            e2e::Process process = e2e::Process::Start(*programs[which]);
            // No caption is asked for, only the dialog class, so that one query serves both
            // programs.
            if (!e2e::WaitForTopLevelWindow(process.Id(), e2e::WindowQuery{std::nullopt, e2e::kDialogClass}, 10s))
                throw e2e::HarnessError("a main window did not show");
            // The clock began before Process::Start, so the figure holds the creation of the
            // process as well as the wait for its window.
            started[which] = static_cast<double>(clock.Elapsed().count());
            // Read once the window is up, so the work of starting is subtracted and only the idle
            // span's is left.
            const double before = bench::ProcessorMs(process);
            std::this_thread::sleep_for(kIdleSpan);
            const double idle = Percent(bench::ProcessorMs(process) - before, static_cast<double>(kIdleSpan.count()));
            (which == 0 ? idleQuenrick : idleMinimal).push_back(idle);
            (which == 0 ? residentQuenrick : residentMinimal).push_back(bench::ResidentMb(process));
            // Ended before the other program starts, so the two never run side by side and disturb
            // each other's figures.
            process.Terminate();
        }
        startQuenrick.push_back(started[0]);
        startMinimal.push_back(started[1]);
        // For example 300 ms against 150 ms in the same run gives 2.0.
        startRatios.push_back(started[0] / started[1]);
    }
    std::printf("Start-up and idle, %d runs each, alternating:\n", kRuns);
    bench::PrintFigure("  Quenrick.exe: start to main window shown", startQuenrick, "ms");
    bench::PrintFigure("  minimal dialog: start to window shown", startMinimal, "ms");
    bench::PrintFigure("  start-up ratio Quenrick / minimal (pairwise)", startRatios, "x");
    bench::PrintFigure("  Quenrick.exe: processor use while waiting for the frame", idleQuenrick, "% of a core");
    bench::PrintFigure("  minimal dialog: processor use while idle", idleMinimal, "% of a core");
    bench::PrintFigure("  Quenrick.exe: resident memory while waiting", residentQuenrick, "MiB");
    bench::PrintFigure("  minimal dialog: resident memory while idle", residentMinimal, "MiB");
}

// A whole calibration against a frame that acknowledges at once, next to the protocol's floor; the delay
// from each acknowledgement to the next target on screen.
void CalibrationTimes(const std::filesystem::path& demoProgram) {
    std::vector<double> wholeMs, floorRatios, ackToPaintMs;
    for (int run = 0; run < kRuns; ++run) {
        // A new session for each run, so its record holds a single calibration and the first and
        // last reports found in it belong together.
        const e2e::DemoSession session(e2e::FrameSettings{{e2e::kDemoAck, e2e::kAcksAtOnce}}, demoProgram);
        e2e::ClickButton(e2e::ControlById(session.MainWindow(), e2e::kCalibrationButton));
        // Indexed by target number; slot 0 stays unused.
        std::vector<double> shownAt(kLastTarget + 1, 0.0);
        // The targets must be awaited in their order, each while it is on screen. The time taken
        // is that of the wait's return, so it includes the delay until WaitForTarget notices the
        // target.
        for (int target = 1; target <= kLastTarget; ++target) {
            if (!demo::WaitForTarget(target)) throw e2e::HarnessError("a target did not show");
            shownAt[target] = SteadyNowMs();
        }
        // The main window is disabled while the calibration runs; its being enabled again marks
        // the end, and only then is Escape sent to it.
        if (!e2e::WaitUntil([&] { return e2e::IsEnabled(session.MainWindow()); }, kCalibrationTimeout))
            throw e2e::HarnessError("the calibration did not end");
        e2e::PressKey(session.MainWindow(), VK_ESCAPE);
        // The record is read after the program has ended, so that it includes the last reports.
        session.Program().WaitForExit(10s);

        const e2e::WireRecord events = session.Record();
        // A report can be sent more than once: the first start report for point 1 opens the
        // measured span, and the last exit report closes it.
        const std::vector<std::chrono::milliseconds> starts = e2e::SendTimes(events, e2e::PointStartReport(1));
        const std::vector<std::chrono::milliseconds> exits = e2e::SendTimes(events, e2e::ExitReport());
        std::optional<double> firstStart, lastExit;
        if (!starts.empty()) firstStart = static_cast<double>(starts.front().count());
        if (!exits.empty()) lastExit = static_cast<double>(exits.back().count());
        std::vector<double> acknowledgements;
        // Stops before the last point, as no further target follows its acknowledgement.
        for (int point = 1; point < kLastTarget; ++point)
            if (const std::optional<size_t> at = e2e::FindFirst(events, e2e::AcknowledgementOf(point)))
                acknowledgements.push_back(static_cast<double>(e2e::TimeOf(events[*at]).count()));
        if (!firstStart || !lastExit) throw e2e::HarnessError("the record lacks the calibration");
        // With the first start report at 5000 ms and the last exit report at 6650 ms, the whole is
        // 6650 + 10 - 5000 = 1660 ms, and its ratio to the floor of 1630 ms about 1.02.
        const double whole = *lastExit + kExitReportGapMs - *firstStart;
        wholeMs.push_back(whole);
        floorRatios.push_back(whole / kCalibrationFloorMs);
        // Target 2 appears after the acknowledgement of point 1, which is entry 0, hence the
        // offset of two. If point 1 was acknowledged at 5400 ms and target 2 seen at 5416 ms, the
        // delay is 16 ms. The second condition keeps the index within the acknowledgements found.
        for (int target = 2; target <= kLastTarget && target - 2 < static_cast<int>(acknowledgements.size()); ++target)
            ackToPaintMs.push_back(shownAt[target] - acknowledgements[target - 2]);
    }
    std::printf("Calibration against a frame that acknowledges at once, %d runs:\n", kRuns);
    std::printf("  %-56s %9.2f ms\n", "protocol floor (4 x 400 ms + 3 x 10 ms)", kCalibrationFloorMs);
    bench::PrintFigure("  first start report to last exit report + 10 ms", wholeMs, "ms");
    bench::PrintFigure("  ratio to the floor", floorRatios, "x");
    bench::PrintFigure("  acknowledgement read to next target on screen", ackToPaintMs, "ms");
}

// The spacing of each exchange's frames as the demo's frame saw them, next to the pauses the exchanges
// are built on, against a frame that never answers (so every exchange makes all its tries).
void ExchangeCadence(const std::filesystem::path& demoProgram) {
    // The report's bytes are what picks an exchange's sends out of the record; the gaps are the
    // nominal pauses subtracted from the measured ones.
    struct Exchange {
        const char* name;
        e2e::WireBytes report;
        double firstGapMs;  // after the first send
        double laterGapMs;  // after each resend
    };
    const Exchange exchanges[] = {
        {"connect probe", e2e::ProbeReport(), 200, 0},
        {"reset", e2e::ResetReport(), 200, 200},
        {"information query", e2e::InformationQueryReport(), 200, 200},
        {"exit command", e2e::ExitReport(), 10, 10},
    };
    // One list for each exchange, under the same index as in `exchanges`, filled over all the
    // runs.
    std::vector<std::vector<double>> deviations(std::size(exchanges));
    for (int run = 0; run < kRuns; ++run) {
        // Every kind of answer is switched off, since an answer would end an exchange early and
        // leave fewer gaps to measure.
        const e2e::DemoSession session(e2e::FrameSettings{{e2e::kDemoAck, e2e::kNeverAcks},
                                                          {e2e::kDemoProbe, e2e::kSilent},
                                                          {e2e::kDemoReset, e2e::kResetNeverAnswered},
                                                          {e2e::kDemoInfo, e2e::kSilent}},
                                       demoProgram);
        e2e::ClickButton(e2e::ControlById(session.MainWindow(), e2e::kResetButton));
        // The reset's result box appears once the reset has given up, so waiting for it also waits
        // through all the resends.
        HWND failed = e2e::WaitForTopLevelWindow(session.Program().Id(),
                                                 e2e::WindowQuery{L"Saving Status", e2e::kDialogClass}, 10s);
        if (!failed) throw e2e::HarnessError("the reset did not report");
        e2e::PressKey(failed, VK_RETURN);
        // The next exchange is begun only when the Reset button is enabled again, which keeps the
        // exchanges apart in the record.
        e2e::WaitUntil([&] { return e2e::IsEnabled(e2e::ControlById(session.MainWindow(), e2e::kResetButton)); }, 10s);
        e2e::ClickButton(e2e::ControlById(session.MainWindow(), e2e::kVersionInfoButton));
        HWND info = e2e::WaitForTopLevelWindow(session.Program().Id(),
                                               e2e::WindowQuery{e2e::kInformationCaption, e2e::kDialogClass}, 10s);
        // Keeps the dialog open while the query makes its tries; closing it earlier could cut off
        // the later sends.
        std::this_thread::sleep_for(kFullQuery);
        if (info) e2e::PressKey(info, VK_RETURN);
        e2e::WaitUntil([&] { return e2e::IsEnabled(session.MainWindow()); }, 10s);
        e2e::PressKey(session.MainWindow(), VK_ESCAPE);
        // Reports sent while the program closes belong to the record too, so it is read only after
        // the exit.
        session.Program().WaitForExit(10s);

        const e2e::WireRecord events = session.Record();
        for (size_t which = 0; which < std::size(exchanges); ++which) {
            // Each run holds one of each exchange, so the first gap of the run follows its first send.
            const std::vector<std::chrono::milliseconds> sends = e2e::SendTimes(events, exchanges[which].report);
            // Starts at the second send: an exchange sent once, or not at all, adds no deviation.
            for (size_t gap = 1; gap < sends.size(); ++gap) {
                // Resets sent at 1000, 1203 and 1405 ms have gaps of 203 and 202 ms; less the
                // nominal 200 each, they count as 3 and 2 ms late. A negative result would be a
                // send that came early.
                const double nominal = gap == 1 ? exchanges[which].firstGapMs : exchanges[which].laterGapMs;
                deviations[which].push_back(static_cast<double>((sends[gap] - sends[gap - 1]).count()) - nominal);
            }
        }
    }
    std::printf("Exchange cadence in the demo against a silent frame, %d runs (gap between sends minus its pause):\n",
                kRuns);
    for (size_t which = 0; which < std::size(exchanges); ++which)
        bench::PrintFigure(std::string("  ") + exchanges[which].name, deviations[which], "ms late");
}

// Processor use and memory while a target waits on screen, next to the main window waiting with the frame
// found.
void CalibrationIdle(const std::filesystem::path& demoProgram) {
    std::vector<double> mainIdle, targetIdle, mainResident, targetResident;
    for (int run = 0; run < kRuns; ++run) {
        // With no acknowledgement the calibration stays at target 1, so the whole idle span below
        // measures one unchanging screen.
        const e2e::DemoSession session(e2e::FrameSettings{{e2e::kDemoAck, e2e::kNeverAcks}}, demoProgram);
        double before = bench::ProcessorMs(session.Program());
        std::this_thread::sleep_for(kIdleSpan);
        mainIdle.push_back(Percent(bench::ProcessorMs(session.Program()) - before, kIdleSpan.count()));
        mainResident.push_back(bench::ResidentMb(session.Program()));

        e2e::ClickButton(e2e::ControlById(session.MainWindow(), e2e::kCalibrationButton));
        if (!demo::WaitForTarget(1)) throw e2e::HarnessError("target 1 did not show");
        // Taken anew after the target shows, so that the click and the opening of the calibration
        // window are not counted as idle work.
        before = bench::ProcessorMs(session.Program());
        std::this_thread::sleep_for(kIdleSpan);
        targetIdle.push_back(Percent(bench::ProcessorMs(session.Program()) - before, kIdleSpan.count()));
        targetResident.push_back(bench::ResidentMb(session.Program()));
    }
    std::printf("Processor use and memory of the demo, %d runs (the frame polled every 200 ms in both):\n", kRuns);
    bench::PrintFigure("  main window, frame found, nothing to do", mainIdle, "% of a core");
    bench::PrintFigure("  calibration window, target 1 on screen", targetIdle, "% of a core");
    bench::PrintFigure("  resident memory: main window, frame found", mainResident, "MiB");
    bench::PrintFigure("  resident memory: calibration window, target 1 on screen", targetResident, "MiB");
}

// The longest the main window leaves a WM_NULL unanswered through what once held its thread (a button's
// failed discovery with its box and waits, Escape on a stalled frame), next to an idle minimal dialog
// probed the same way: the floor of a round trip to another process's window.
void UiSilence(const std::filesystem::path& demoProgram, const std::filesystem::path& minimal) {
    std::vector<double> idleMinimal, failedDiscovery, stalledEscape;
    for (int run = 0; run < kRuns; ++run) {
        {
            e2e::Process process = e2e::Process::Start(minimal);
            const HWND window =
                e2e::WaitForTopLevelWindow(process.Id(), e2e::WindowQuery{std::nullopt, e2e::kDialogClass}, 10s);
            if (!window) throw e2e::HarnessError("the minimal dialog did not show");
            e2e::SilenceWatch watch(window);
            std::this_thread::sleep_for(kIdleWatch);
            // The watch is stopped before the process is ended; otherwise the vanishing window's
            // missing answers could count as silence.
            idleMinimal.push_back(static_cast<double>(watch.Stop().count()));
            process.Terminate();
        }
        {
            // The inner block ends this session before the stalled one starts, so the two demos do
            // not compete for the processor.
            const e2e::DemoSession session({}, demoProgram);
            failedDiscovery.push_back(static_cast<double>(e2e::SilenceThroughFailedDiscovery(session).count()));
        }
        // Only the frame's calls are made slow here; the other settings keep the session's
        // defaults.
        const e2e::DemoSession stalled(e2e::FrameSettings{{e2e::kDemoCallMs, e2e::kStalledCall}}, demoProgram);
        stalledEscape.push_back(static_cast<double>(e2e::SilenceThroughStalledEscape(stalled).count()));
    }
    std::printf("Longest silence of the window's thread (the longest a WM_NULL waited for its answer), %d runs:\n",
                kRuns);
    bench::PrintFigure("  minimal dialog, idle", idleMinimal, "ms");
    bench::PrintFigure("  main window: Reset with the frame pulled out, box, waits", failedDiscovery, "ms");
    bench::PrintFigure("  main window: Escape on a stalled frame, until it closes", stalledEscape, "ms");
}

// Milliseconds from starting `program` with `arguments` to its end, its output thrown away.
double RunToExitMs(const std::filesystem::path& program, const std::vector<std::wstring>& arguments) {
    e2e::StartOptions options;
    options.arguments = arguments;
    // NUL is the system's null device: the output costs no console drawing and does not mix with
    // the benchmark's own figures.
    options.standardOutput = L"NUL";
    // Started after the options are built, so only the process's start, run and end are timed.
    e2e::Stopwatch clock;
    const e2e::Process process = e2e::Process::Start(program, options);
    // A program that outlasts the limit stops the benchmark instead of adding the limit itself as
    // a figure.
    if (!process.WaitForExit(kCommandTimeout)) throw e2e::HarnessError("a console program did not end");
    return static_cast<double>(clock.Elapsed().count());
}

// `quenrick-cli info` from process start to exit, next to the query's floor plus a console program's
// start-up.
void CliInfoTime(const std::filesystem::path& cli, const std::filesystem::path& minimalConsole) {
    std::vector<double> info, minimal, ratios;
    for (int run = 0; run < kRuns; ++run) {
        info.push_back(RunToExitMs(cli, {L"info"}));
        minimal.push_back(RunToExitMs(minimalConsole, {}));
        // back() is the entry just added, so both figures come from the same run. With 260 ms for
        // info and 40 ms for the minimal program, the ratio is 260 / (200 + 40), about 1.08.
        ratios.push_back(info.back() / (kInfoQueryFloorMs + minimal.back()));
    }
    std::printf("quenrick-cli-demo info, %d runs each, alternating:\n", kRuns);
    bench::PrintFigure("  start to exit", info, "ms");
    bench::PrintFigure("  minimal console program: start to exit", minimal, "ms");
    std::printf("  %-56s %9.2f ms\n", "protocol floor (one send, 200 ms, one read)", kInfoQueryFloorMs);
    bench::PrintFigure("  ratio info / (floor + minimal console) (pairwise)", ratios, "x");
}

}  // namespace

int main(int argc, char** argv) {
    // Six, as argv[0] is the benchmark itself and the five paths follow it.
    if (argc < 6) {
        std::fprintf(stderr, "usage: bench <Quenrick.exe> <Quenrick-demo.exe> <minimal_dialog.exe> "
                             "<quenrick-cli-demo.exe> <minimal_console.exe>\n");
        return 2;
    }
    // The benchmarks run one after another, so none loads the machine during another's
    // measurement. Each prints only after its last run: one that throws prints no figures and
    // skips those after it, while the figures printed before it stand.
    try {
        StartupAndIdle(Argument(argv, 1), Argument(argv, 3));
        CalibrationTimes(Argument(argv, 2));
        ExchangeCadence(Argument(argv, 2));
        CalibrationIdle(Argument(argv, 2));
        UiSilence(Argument(argv, 2), Argument(argv, 3));
        CliInfoTime(Argument(argv, 4), Argument(argv, 5));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench failed: %s\n", error.what());
        return 1;
    }
}
