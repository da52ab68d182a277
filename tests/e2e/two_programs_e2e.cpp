// Two programs on one frame: quenrick-cli-demo.exe started while Quenrick-demo.exe calibrates. Their
// simulated frames stand at the same device path, so they share the frame's lock as two programs on a
// real frame do; each records its own traffic, stamped with the steady clock that both processes share.
// Usage: e2e_two_programs <Quenrick-demo.exe> <quenrick-cli-demo.exe>

#include "calibration_screen.h"
#include "console_run.h"
#include "demo_session.h"
#include "demo_settings.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/program_under_test.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "program_session.h"
#include "scratch_folder.h"
#include "wire_record.h"

#include <doctest/doctest.h>
#include <optional>
#include <string>
#include <vector>

using namespace e2e;

namespace {

// The command's own wait for the frame (5 s) and its reset, well within this.
constexpr auto kCommandTimeout = 20s;
constexpr auto kCalibrationTimeout = 20s;
constexpr int kExitBusy = 75;

}  // namespace

TEST_CASE("quenrick-cli reset during a calibration: its first report follows the calibration's exit reports, or 75") {
    const std::filesystem::path cli = ProgramUnderTest(1);
    const DemoSession demo(FrameSettings{{kDemoAck, kAcksByItself}});
    ClickButton(ControlById(demo.MainWindow(), kCalibrationButton));
    const HWND calibration = WaitForCalibrationWindow(demo.Program().Id(), kReactionTimeout);
    REQUIRE(calibration != nullptr);
    REQUIRE(WaitUntil([&] { return FindFirst(demo.Record(), SendOf(PointStartReport(kFirstTarget))).has_value(); },
                      kReactionTimeout));

    const ScratchFolder folder;
    const std::filesystem::path cliRecord = folder.Path() / "cli-record.txt";
    const ConsoleRun run = RunConsoleProgram(cli, {L"reset", L"--trace"}, {{kDemoRecord, cliRecord.wstring()}},
                                             folder.Path(), kCommandTimeout);
    REQUIRE(WaitUntil([&] { return !IsWindow(calibration); }, kCalibrationTimeout));

    const WireRecord calibrationRecord = demo.Record();
    const WireRecord commandRecord = ReadWireRecord(cliRecord);
    const std::vector<std::chrono::milliseconds> exits = SendTimes(calibrationRecord, ExitReport());
    REQUIRE(exits.size() == 3);
    CHECK(Count(calibrationRecord, AnySend(), *FindFirst(calibrationRecord, SendOf(ExitReport()))) == exits.size());
    CAPTURE(run.err);
    MESSAGE("quenrick-cli-demo ended with " << run.exitCode);
    if (run.exitCode == kExitBusy) {
        CHECK(run.err == "the frame is busy with another program\n");
        CHECK_FALSE(FindFirst(commandRecord, AnySend()).has_value());
        return;
    }
    CHECK(run.exitCode == 0);
    CHECK(run.out == "reset acknowledged\n");
    const std::optional<size_t> firstSend = FindFirst(commandRecord, AnySend());
    REQUIRE(firstSend.has_value());
    CHECK(TimeOf(commandRecord[*firstSend]) >= exits.back());
}
