// The Windows programs on a HID stack no one here wrote: Wine's own hid.dll, setupapi and winebus, which
// read the real kernel's hidraw nodes, in a virtual machine that runs this machine's userland
// (scripts/host-vm.sh). The frames are uhid devices of this program; each case checks what the frame
// received besides what the program printed. Wine's first start is a case of its own, and every later
// case runs in the server it leaves running.
//
// The environment names the programs: QUENRICK_CLI_EXE (quenrick-cli.exe), QUENRICK_MAIN_EXE
// (Quenrick.exe) and QUENRICK_WINDOW_DRIVER_EXE (the Windows program that drives Quenrick.exe's windows).
#include "FrameReportDescriptor.h"
#include "Reports.h"
#include "SimulatedFrame.h"
#include "TouchDigitizer.h"
#include "answered_commands.h"
#include "program_run.h"
#include "uhid_frame.h"
#include "wine_hid_frame.h"
#include "wire_lines.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <doctest/doctest.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Each call of a silent frame's exchange takes this long, so that a program holds the frame long enough
// for a second one to start under emulation (a Wine program takes seconds to start there).
constexpr auto kSlowCall = 1000ms;
// Under emulation the points' screens take a while to draw: the frame captures each point after this many
// status reports (one every 200 ms), by itself.
constexpr unsigned kStatusReportsBeforeCapture = 5;

// A Wine program reaches the frame within this under emulation, or not at all.
constexpr auto kProgramStartLimit = 60s;
constexpr auto kPollInterval = 50ms;
// A frame's touch reports come every 10 ms or so; a pause between strokes sets them apart.
constexpr auto kReportInterval = 10ms;
constexpr auto kStrokeInterval = 500ms;
// `touches` runs this long: Wine's start under emulation and a few strokes.
constexpr unsigned kTouchesSeconds = 30;
constexpr size_t kShownOutput = 2000;  // of the scans' lines, the first ones show enough

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) throw std::runtime_error(std::string("no ") + name + " in the environment");
    return value;
}

// A Windows program's command line, with `wine` as a shell finds it on the PATH.
std::vector<std::string> UnderWine(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"/usr/bin/env", "wine"});
    return arguments;
}

std::vector<std::string> CliArguments(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), Environment("QUENRICK_CLI_EXE"));
    return UnderWine(arguments);
}

// Wine under emulation: far slower to start than the kernel test's programs.
ProgramRun RunEmulated(const std::vector<std::string>& arguments) {
    return RunProgram(arguments, std::nullopt, {}, kEmulatedDesktopTimeLimit);
}

ProgramRun Cli(std::vector<std::string> arguments) { return RunEmulated(CliArguments(std::move(arguments))); }

// The lines of a trace, each without the time it starts with.
std::vector<std::string> Lines(const std::string& trace) {
    std::vector<std::string> lines;
    std::istringstream stream(trace);
    for (std::string line; std::getline(stream, line);) {
        const size_t text = line.find("ms  ");
        lines.push_back(text == std::string::npos ? line : line.substr(text + std::strlen("ms  ")));
    }
    return lines;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// `list`'s block of the first interface that shows both parts, from its head line to its verdict.
std::string BlockWith(const std::string& listing, const std::string& part, const std::string& otherPart) {
    constexpr char kHead[] = "interface ";
    for (size_t head = listing.find(kHead); head != std::string::npos;) {
        const size_t next = listing.find(kHead, head + 1);
        const std::string block = listing.substr(head, next == std::string::npos ? next : next - head);
        if (Contains(block, part) && Contains(block, otherPart)) return block;
        head = next;
    }
    return {};
}

// A frame plugged in for the whole run, before Wine first starts, and what it received since a mark.
struct Plugged {
    std::shared_ptr<SimulatedFrame> frame;
    UhidFrame device;
    std::string node = device.WaitForNode();

    Plugged(uint16_t vendorId, uint16_t productId, const char* name, std::vector<uint8_t> descriptor)
        : frame(SimulatedFrame::Create()), device(frame, {vendorId, productId, name, std::move(descriptor)}) {}

    size_t Mark() const { return frame->Traffic().size(); }
    std::vector<std::string> TrafficSince(size_t mark) const {
        const std::vector<WireEvent> traffic = frame->Traffic();
        std::vector<std::string> lines;
        for (size_t i = mark; i < traffic.size(); ++i) lines.push_back(Line(traffic[i]));
        return lines;
    }
};

// A stroke of three fingers, drawn apart in three scans and lifted: the scans take two hybrid reports each.
const std::vector<std::vector<DigitizerContact>> kStroke{
    {{1, true, 10000, 20000}, {2, true, 12000, 20000}, {3, true, 14000, 20000}},
    {{1, true, 9000, 20100}, {2, true, 12000, 20000}, {3, true, 15000, 19900}},
    {{1, true, 8000, 20200}, {2, true, 12000, 20000}, {3, true, 16000, 19800}},
    {{1, false, 8000, 20200}, {2, false, 12000, 20000}, {3, false, 16000, 19800}},
};
constexpr uint64_t kStrokeStartMs = 10;  // the frame's clock at the first scan; one scan every 10 ms
constexpr uint64_t kScanIntervalMs = 10;

// The decoy, the frame whose vendor collection comes third (as on the real frame), the frame whose
// vendor collection stands alone: the one Wine 8.0 lets the programs find, that frame's touch screen, and
// another maker's touch screen beside it.
struct Frames {
    Plugged keyboard{kKeyboardVendorId, kKeyboardProductId, "Test keyboard", kKeyboardDescriptor};
    Plugged twoCollection{SimulatedFrame::kDefaultVendorId, SimulatedFrame::kProductId, "Quenrick test frame",
                          FrameReportDescriptor()};
    Plugged vendorOnly{SimulatedFrame::kDefaultVendorId, SimulatedFrame::kProductId,
                       "Quenrick test frame, vendor collection alone", VendorOnlyReportDescriptor()};
    Plugged touchScreen{SimulatedFrame::kDefaultVendorId, SimulatedFrame::kProductId,
                        "Quenrick test frame, touch screen alone", TouchDigitizerCollection()};
    Plugged otherTouchScreen{kKeyboardVendorId, kKeyboardProductId, "Another maker's touch screen",
                             TouchDigitizerCollection()};

    Frames() {
        vendorOnly.frame->ChangeSettings(
            [](FrameSettings& s) { s.probeReply = ProbeReplyWithValue(kWineHidProbeValue); });
    }
};

Frames& PluggedFrames() {
    static Frames frames;
    return frames;
}

// A case's own wall time, for the closing figures: under emulation each program takes seconds.
struct Timed {
    std::string what;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    ~Timed() {
        const auto elapsed = std::chrono::steady_clock::now() - start;
        MESSAGE(what << ": " << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms");
    }
};

}  // namespace

TEST_CASE("Wine starts in the machine with every frame already plugged in") {
    std::ifstream uptime("/proc/uptime");
    double secondsSinceBoot = 0;
    uptime >> secondsSinceBoot;
    MESSAGE("the machine's boot, its root's mounts and its X server: " << secondsSinceBoot << " s");
    PluggedFrames();
    const Timed timed{"Wine's first start"};
    // The server stays, with winebus and its devices, for the cases after this one. Its helper processes
    // write nowhere: they would keep a program's output open after it has ended.
    const ProgramRun start = RunEmulated({"/bin/sh", "-c", "{ wineserver -p && wine cmd /c exit; } >/dev/null 2>&1"});
    REQUIRE(start.exitCode == 0);
}

TEST_CASE("list: the frame found on Wine's HID stack, the two-collection frame and the decoy passed by") {
    Frames& frames = PluggedFrames();
    const size_t mark = frames.vendorOnly.Mark();
    const Timed timed{"list"};
    const ProgramRun run = Cli({"list"});
    MESSAGE("quenrick-cli.exe list, on Wine's HID stack:\n" << run.out << run.err);
    CHECK(run.exitCode == 0);

    // Windows shows an interface by its ids and its collection's usage; Wine reports version 0000 for a
    // hidraw node, whose sysfs entry carries none.
    const std::string frameIds = "  ids:      vendor 1FF7, product 0C30, version 0000\n";
    const std::string vendorOnly = BlockWith(run.out, frameIds, "  usage:    page FF00, usage 0001\n");
    CHECK(Contains(vendorOnly, "  opened:   yes\n"));
    CHECK(Contains(vendorOnly, ", feature 24 bytes\n"));
    CHECK(Contains(vendorOnly, "  verdict:  frame\n"));
    // Wine 8.0 gives the node one device with its first collection's usage (the mouse), where Windows
    // gives each collection a device of its own: the vendor collection is not found behind it.
    const std::string twoCollection = BlockWith(run.out, frameIds, "  usage:    page 0001, usage 0002\n");
    CHECK(Contains(twoCollection, "  verdict:  accepted vendor, other collection\n"));
    CHECK(Contains(BlockWith(run.out, "vendor 046D, product C31C", "usage:"), "  verdict:  other vendor\n"));
    // Wine's own virtual mouse and keyboard are listed too, as another vendor's.
    CHECK(Contains(BlockWith(run.out, "vendor 845E", "usage:"), "  verdict:  other vendor\n"));
    CHECK(frames.vendorOnly.TrafficSince(mark).empty());
}

TEST_CASE("probe, info --json and reset: the answers, the exit codes, and the 24 bytes the frame received") {
    Frames& frames = PluggedFrames();
    for (const AnsweredCommand& c : AnsweredCommands(kWineHidProbeValue)) {
        CAPTURE(c.arguments[0]);
        const size_t mark = frames.vendorOnly.Mark();
        const Timed timed{c.arguments[0]};
        const ProgramRun run = Cli(c.arguments);
        CHECK(run.exitCode == 0);
        CHECK(run.out == c.out);
        CHECK(run.err.empty());
        CHECK(frames.vendorOnly.TrafficSince(mark) == c.traffic);
    }
}

TEST_CASE("--trace: the reset goes out and comes back at the declared 24 bytes") {
    const Timed timed{"reset --trace"};
    const ProgramRun run = Cli({"reset", "--trace"});
    MESSAGE("quenrick-cli.exe reset --trace:\n" << run.err);
    CHECK(run.exitCode == 0);
    CHECK(Contains(run.err, "  send 24  10 F1 A5 A5 A5 A5 A5 A5\n"));
    CHECK(Contains(run.err, "  read 24  10 F1 5A 5A 5A 5A 5A 5A\n"));
}

TEST_CASE("a silent frame: no answer and exit 1, after seven sends and six reads") {
    Frames& frames = PluggedFrames();
    frames.vendorOnly.frame->ChangeSettings([](FrameSettings& s) { s.infoReply = std::nullopt; });
    const size_t mark = frames.vendorOnly.Mark();
    const Timed timed{"info of a silent frame"};
    const ProgramRun run = Cli({"info"});
    frames.vendorOnly.frame->ChangeSettings([](FrameSettings& s) { s.infoReply = DefaultInfoReply(); });
    CHECK(run.exitCode == 1);
    CHECK(run.out == "no answer\n");
    const std::vector<std::string> traffic = frames.vendorOnly.TrafficSince(mark);
    CHECK(CountOf(traffic, "send[24] 10 FA FB FC") == 7);
    CHECK(CountOf(traffic, "read[24] 10") == 6);
}

TEST_CASE("two programs at once: the second finds the frame busy (75) and sends nothing") {
    Frames& frames = PluggedFrames();
    frames.vendorOnly.frame->ChangeSettings([](FrameSettings& s) {
        s.infoReply = std::nullopt;
        s.callDuration = kSlowCall;
    });
    const size_t mark = frames.vendorOnly.Mark();
    const Timed timed{"two programs"};
    BackgroundProgram first(CliArguments({"info"}), kEmulatedDesktopTimeLimit);
    // The first holds the frame from its first send to its end.
    const bool firstSent = WaitUntil([&] { return frames.vendorOnly.Mark() != mark; }, kProgramStartLimit);
    const ProgramRun second = Cli({"probe"});
    const std::optional<ProgramRun> firstRun = first.WaitForEnd(kProgramStartLimit);
    frames.vendorOnly.frame->ChangeSettings([](FrameSettings& s) {
        s.infoReply = DefaultInfoReply();
        s.callDuration = {};
    });
    REQUIRE(firstSent);
    CHECK(second.exitCode == 75);
    CHECK(second.err == "the frame is busy with another program\n");
    REQUIRE(firstRun.has_value());
    CHECK(firstRun->exitCode == 1);
    CHECK(CountOf(frames.vendorOnly.TrafficSince(mark), "send[24] 10 8C") == 0);
}

TEST_CASE("Quenrick.exe: the probe's value, the nine values of Version Info, and a whole calibration") {
    Frames& frames = PluggedFrames();
    frames.vendorOnly.frame->ChangeSettings(
        [](FrameSettings& s) { s.SetAck(AckBehaviour::AfterStatusReports(kStatusReportsBeforeCapture)); });
    const size_t mark = frames.vendorOnly.Mark();
    const Timed timed{"Quenrick.exe driven through its windows"};
    const ProgramRun run =
        RunEmulated(UnderWine({Environment("QUENRICK_WINDOW_DRIVER_EXE"), Environment("QUENRICK_MAIN_EXE")}));
    MESSAGE("the window driver:\n" << run.out << run.err);
    CHECK(run.exitCode == 0);

    // The probe and the query, then the four points in order, and the exit command last: three exit
    // reports and nothing after them.
    const std::vector<std::string> traffic = frames.vendorOnly.TrafficSince(mark);
    CHECK(CountOf(traffic, Sent(ProbeReport)) >= 1);
    CHECK(CountOf(traffic, Sent(InfoQueryReport)) == 1);
    size_t searchFrom = 0;
    for (int point = kFirstPoint; point < kFirstPoint + kPointCount; ++point) {
        CAPTURE(point);
        const std::string start = Sent(PointStartReport(point));
        const auto found = std::find(traffic.begin() + searchFrom, traffic.end(), start);
        REQUIRE(found != traffic.end());
        searchFrom = found - traffic.begin();
        CHECK(frames.vendorOnly.frame->IsPointCaptured(point));
    }
    REQUIRE(traffic.size() >= kExitSendCount);
    const std::vector<std::string> last(traffic.end() - kExitSendCount, traffic.end());
    CHECK(last == std::vector<std::string>(kExitSendCount, Sent(ExitReport)));
    CHECK(CountOf(traffic, Sent(ExitReport)) == kExitSendCount);
}

// Before the case that unplugs the frame: `touches` finds the frame as discovery does.
TEST_CASE("touches on raw input from winebus: the frame's touch screen, a device of its own, in order; another "
          "maker's not") {
    Frames& frames = PluggedFrames();
    std::vector<std::vector<uint8_t>> stroke;
    for (size_t scan = 0; scan < kStroke.size(); ++scan)
        for (std::vector<uint8_t>& report : DigitizerReports(kStroke[scan], kStrokeStartMs + scan * kScanIntervalMs))
            stroke.push_back(std::move(report));
    const std::vector<std::string> heard{
        "3 contacts:  1 down (10000, 20000)  2 down (12000, 20000)  3 down (14000, 20000)",
        "3 contacts:  1 down (9000, 20100)  2 down (12000, 20000)  3 down (15000, 19900)",
        "3 contacts:  1 down (8000, 20200)  2 down (12000, 20000)  3 down (16000, 19800)",
        "3 contacts:  1 up (8000, 20200)  2 up (12000, 20000)  3 up (16000, 19800)",
    };
    // Another maker's touch screen, touched meanwhile: none of its contacts is the frame's.
    const std::vector<uint8_t> otherTouch = DigitizerReports({{9, true, 7, 7}}, 0).front();
    const Timed timed{"touches on raw input from winebus"};
    // The stroke is played over and over while the command runs: Wine takes seconds to start it.
    BackgroundProgram touches(CliArguments({"touches", "--seconds", std::to_string(kTouchesSeconds)}),
                              kEmulatedDesktopTimeLimit);
    while (!touches.Ended()) {
        for (const std::vector<uint8_t>& report : stroke) {
            REQUIRE(frames.touchScreen.device.SendInputReport(report));
            REQUIRE(frames.otherTouchScreen.device.SendInputReport(otherTouch));
            std::this_thread::sleep_for(kReportInterval);
        }
        std::this_thread::sleep_for(kStrokeInterval);
    }
    const std::optional<ProgramRun> run = touches.WaitForEnd(kProgramStartLimit);
    REQUIRE(run.has_value());
    MESSAGE("quenrick-cli.exe touches on Wine's HID stack:\n" << run->out.substr(0, kShownOutput) << run->err);
    CHECK(run->exitCode == 0);
    // The stroke plays on while Wine starts the command, which may begin to listen between the two reports of
    // a scan: the first it hears is then the scan's second, rightly dropped with a word. Nothing else.
    const std::string joinedMidScan = "touch report: a report of contact count 0 continues no scan: dropped\n";
    CHECK((run->err.empty() || run->err == joinedMidScan));
    // The Contact Count Maximum read through a handle opened with no access; the extent from Wine's
    // preparsed data.
    CHECK(Contains(run->out, ": up to 10 contacts, X 0..32767, Y 0..32767, 708.00 x 398.00 mm\n"));
    const std::vector<std::string> lines = Lines(run->out);
    const auto first = std::search(lines.begin(), lines.end(), heard.begin(), heard.end());
    CHECK(first != lines.end());
    CHECK(!Contains(run->out, "9 down (7, 7)"));
}

TEST_CASE("the frame unplugged while the reset waits for its reply: the program's exit code and error words") {
    Frames& frames = PluggedFrames();
    frames.vendorOnly.device.SetNextReadFault(UhidFrame::ReadFault::Unplug);
    const Timed timed{"reset --trace, unplugged"};
    const ProgramRun run = Cli({"reset", "--trace"});
    MESSAGE("quenrick-cli.exe reset --trace, unplugged mid-exchange:\n" << run.out << run.err);
    CHECK(frames.vendorOnly.device.Unplugged());
    CHECK(run.exitCode == 1);
    CHECK(run.out == "reset not acknowledged\n");
    // Windows tells of a device that is gone with ERROR_DEVICE_NOT_CONNECTED; Wine 8.0 fails the read in
    // flight with ERROR_GEN_FAILURE, and every later call on the handle with ERROR_ACCESS_DENIED once winebus
    // has seen the node go: a call that comes sooner fails as the read did (how many do depends on the load).
    const std::vector<std::string> lines = Lines(run.err);
    const std::string failedSend = "send 24  10 F1 A5 A5 A5 A5 A5 A5  failed: error ";
    CHECK(Contains(run.err, "  read 24   failed: error 31 (General failure.)\n"));
    CHECK(CountOf(lines, failedSend + "5 (Access denied.)") + CountOf(lines, failedSend + "31 (General failure.)") ==
          kMaxFailedReads);
    REQUIRE_FALSE(lines.empty());
    CHECK(lines.back() == failedSend + "5 (Access denied.)");
}
