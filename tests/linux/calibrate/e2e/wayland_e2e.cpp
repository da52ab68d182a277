// quenrick-calibrate-demo on Wayland, through SDL's native Wayland backend, as the one application of a
// kiosk compositor of the test's own: cage on wlroots' headless backend with two outputs. The screen cannot
// be read there (the compositor's screen capture gives black pixels on the headless backend), and the
// compositor has no input devices: the test reads what the program prints, its exit status and what
// reached its simulated frame. cage refuses to run as root: a test run as root runs it as nobody.
#include "calibrate_demo.h"
#include "exit_command_check.h"
#include "harness/doctest_printing.h"
#include "harness/harness_error.h"
#include "harness/program_under_test.h"
#include "scratch_folder.h"

#include <doctest/doctest.h>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr char kCompositor[] = "/usr/bin/cage";
constexpr char kRunAsUser[] = "/usr/sbin/runuser";
constexpr char kEnvironment[] = "/usr/bin/env";
constexpr char kShell[] = "/bin/sh";
constexpr char kUnprivilegedUser[] = "nobody";
// Each of wlroots' headless outputs is 1280 x 720.
constexpr char kHeadlessOutputs[] = "2";
constexpr auto kRunTimeout = 60s;
constexpr int kExitDone = 0;

struct KioskRun {
    int exitStatus;
    std::string output;
    std::string errors;
    e2e::WireRecord record;
};

// Gives the folder to the user the compositor runs as, so that its socket and the program's files can go
// there.
void HandOver(const std::filesystem::path& folder, const passwd& user) {
    if (::chown(folder.c_str(), user.pw_uid, user.pw_gid) != 0)
        throw e2e::HarnessError("cannot give " + folder.string() + " to " + user.pw_name);
}

// Runs the demo with `arguments` in the compositor until it ends; its frame acknowledges each point by itself.
KioskRun RunInKiosk(const std::vector<std::string>& arguments) {
    const e2e::ScratchFolder folder;
    const std::filesystem::path output = folder.Path() / "stdout.txt";
    const std::filesystem::path errors = folder.Path() / "stderr.txt";
    const std::filesystem::path status = folder.Path() / "status.txt";
    const std::filesystem::path record = folder.Path() / "record.txt";

    std::vector<std::string> command;
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam(kUnprivilegedUser);
        if (!user) throw e2e::HarnessError(std::string("no user ") + kUnprivilegedUser + " to run the compositor as");
        HandOver(folder.Path(), *user);
        command = {kRunAsUser, "-u", kUnprivilegedUser, "--"};
    }
    // Only the compositor's own display: no X display to fall back to, no choice of video system.
    command.insert(command.end(),
                   {kEnvironment, "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", "-u", "LC_ALL",
                    "-u", "LC_MESSAGES", "LANG=C.UTF-8", "XDG_RUNTIME_DIR=" + folder.Path().string(),
                    "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman",
                    std::string("WLR_HEADLESS_OUTPUTS=") + kHeadlessOutputs, "QUENRICK_DEMO_RECORD=" + record.string(),
                    std::string(e2e::kDemoAck) + "=" + e2e::kAcksByItself,
                    // SDL's Wayland backend keeps memory of libraries it loaded and let go of: nothing the
                    // leak checker could name. The program's own leaks are looked for on X11.
                    "ASAN_OPTIONS=detect_leaks=0"});
    // cage ends with 0 whatever its application does: the program's status goes into a file.
    command.insert(command.end(),
                   {kCompositor, "--", kShell, "-c",
                    "\"$0\" \"$@\" > " + output.string() + " 2> " + errors.string() + "; echo $? > " + status.string(),
                    e2e::ProgramUnderTest().string()});
    command.insert(command.end(), arguments.begin(), arguments.end());

    e2e::ChildProcess kiosk = e2e::ChildProcess::Start(command.front(), {{command.begin() + 1, command.end()},
                                                                         {},
                                                                         folder.Path() / "compositor-output.txt",
                                                                         folder.Path() / "compositor-errors.txt"});
    if (kiosk.WaitForExit(kRunTimeout) == std::nullopt)
        throw e2e::HarnessError("the compositor still runs after its program's time");
    const std::string statusText = e2e::ReadTextFile(status);
    if (statusText.empty())
        throw e2e::HarnessError("the program did not run in the compositor:\n" +
                                e2e::ReadTextFile(folder.Path() / "compositor-errors.txt"));
    return KioskRun{std::stoi(statusText), e2e::ReadTextFile(output), e2e::ReadTextFile(errors),
                    e2e::ReadWireRecord(record)};
}

}  // namespace

TEST_CASE("Wayland: --list-displays lists the compositor's outputs") {
    const KioskRun run = RunInKiosk({"--list-displays"});
    CHECK(run.exitStatus == kExitDone);
    CHECK(run.errors == "");
    INFO("standard output:\n", run.output);
    CHECK(run.output.find("0: ") == 0);
    CHECK(run.output.find(", 1280 x 720 at (0, 0) (primary)\n") != std::string::npos);
    CHECK(run.output.find("\n1: ") != std::string::npos);
    CHECK(run.output.find(", 1280 x 720 at (1280, 0)\n") != std::string::npos);
}

TEST_CASE("Wayland: a whole calibration on the second output, the exit command last, nothing said") {
    const KioskRun run = RunInKiosk({"--display", "1"});
    INFO("standard error:\n", run.errors);
    CHECK(run.exitStatus == kExitDone);
    CHECK(run.errors == "");
    size_t at = 0;
    for (int point = e2e::kFirstTarget; point <= e2e::kLastTarget; ++point) {
        CAPTURE(point);
        const std::optional<size_t> acknowledged = e2e::FindFirst(run.record, e2e::AcknowledgementOf(point), at);
        REQUIRE(acknowledged.has_value());
        at = *acknowledged;
    }
    e2e::CheckOneExitCommand(run.record);
    const std::optional<size_t> firstExit = e2e::FindFirst(run.record, e2e::SendOf(e2e::ExitReport()));
    REQUIRE(firstExit.has_value());
    CHECK(*firstExit > at);
    CHECK(e2e::Count(run.record, e2e::AnySend(), *firstExit) == 3);
    CHECK(e2e::Count(run.record, e2e::AnyRead(), *firstExit) == 0);
}
