// The Linux programs on Debian's own kernel, inside a virtual machine (scripts/kernel-vm.sh): a frame
// made with uhid, driven by hid-multitouch as a frame on USB is, and reached through its hidraw node by
// the static quenrick-cli and by the device core itself. Each case checks what the frame received and
// what the program printed.
#include "CalibrationExchange.h"
#include "Discovery.h"
#include "Exchanges.h"
#include "FrameReportDescriptor.h"
#include "LinuxFrameLock.h"
#include "LinuxHidEnumerator.h"
#include "Reports.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFrame.h"
#include "SleepClock.h"
#include "TouchDigitizer.h"
#include "TouchStrokes.h"
#include "Utf8.h"
#include "VirtualClock.h"
#include "answered_commands.h"
#include "evdev_touches.h"
#include "program_run.h"
#include "uhid_frame.h"
#include "wire_lines.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A user without root's rights, as a kiosk's session is.
constexpr uid_t kUnprivilegedUser = 1000;
constexpr mode_t kRootOnly = 0600;

// Runs the quenrick-cli that stands beside this test program, as the given user or, without one,
// as the test's own. A run that overran its limit fails the case but does not end it, so the
// caller's checks still show what the program had printed.
ProgramRun Cli(std::vector<std::string> arguments, std::optional<uid_t> user = std::nullopt) {
    // Taken before the insert below puts the program's path in front, so that a failure names the
    // subcommand, as in "quenrick-cli list". There must be at least one argument.
    const std::string command = "quenrick-cli " + arguments.front();
    arguments.insert(arguments.begin(), BesideThisProgram("quenrick-cli"));
    const ProgramRun run = RunProgram(arguments, user);
    if (run.overran)
        FAIL_CHECK(command << " was still running after " << kProgramTimeLimit.count() << " s, and was killed");
    return run;
}

// The frame's side of the exchange as text, one line for each event, such as "send[24] 10 FA FB
// FC". It is taken anew at each call, so call it after the program has ended to get the whole of
// it.
std::vector<std::string> TrafficOf(const SimulatedFrame& frame) {
    std::vector<std::string> lines;
    for (const WireEvent& event : frame.Traffic()) lines.push_back(Line(event));
    return lines;
}

// Whether `list` printed this block for the node: its head line, then `lines`.
bool Lists(const std::string& listing, const std::string& node, const std::string& lines) {
    // The interface's number before the colon is left out of the match, so a block is found
    // wherever the node stands in the list. The lines must follow the head line directly, but the
    // block may go on after them: a caller can give only its beginning.
    return listing.find(": " + node + "\n" + lines) != std::string::npos;
}

// " <id><+ down, - up>(x,y)": a contact as a scan's line shows it. Appended piece by piece: "(" +
// std::to_string(...) trips a false -Wrestrict warning in GCC 12.
std::string ContactText(int id, bool tip, int x, int y) {
    // For example, contact 1 down at 8000, 8000 gives " 1+(8000,8000)", and the same contact
    // lifted " 1-(8000,8000)".
    std::string text = " ";
    text += std::to_string(id);
    text += tip ? "+(" : "-(";
    text += std::to_string(x);
    text += ",";
    text += std::to_string(y);
    text += ")";
    return text;
}

// A frame plugged in for one case, with its node waited for.
struct PluggedFrame {
    // The order of the members matters: the device is made from the frame and the node's name
    // comes from the device. The test shares the frame with the device, so it can change the
    // frame's settings and read its traffic while the node exists.
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create();
    UhidFrame device{frame};
    std::string node = device.WaitForNode();
};

}  // namespace

TEST_CASE("list: the frame's node with all its collections, driven by hid-multitouch, beside a keyboard's") {
    auto keyboardFrame = SimulatedFrame::Create();
    UhidFrame keyboard(keyboardFrame, {kKeyboardVendorId, kKeyboardProductId, "Test keyboard", kKeyboardDescriptor});
    const std::string keyboardNode = keyboard.WaitForNode();
    PluggedFrame plugged;
    const std::string uevent = plugged.device.NodeUevent();
    // The rest of the case means little unless the kernel bound the driver a real frame gets.
    // HID_ID holds bus, vendor and product, the same three numbers that the "ids" line of the
    // listing shows below.
    CHECK(uevent.find("DRIVER=hid-multitouch\n") != std::string::npos);
    CHECK(uevent.find("HID_ID=0003:00001FF7:00000C30\n") != std::string::npos);

    const ProgramRun run = Cli({"list"});
    MESSAGE("quenrick-cli list, inside the virtual machine:\n" << run.out);
    CHECK(run.exitCode == 0);
    CHECK(run.err.empty());
    CHECK(Lists(run.out, plugged.node,
                "  opened:   yes\n"
                "  ids:      vendor 1FF7, product 0C30, bus 0003\n"
                "  name:     Quenrick test frame\n"
                "  usage:    page 0001, usage 0002 (application)\n"
                "  usage:    page 000D, usage 0004 (application)\n"
                "  usage:    page FF00, usage 0001 (application)\n"
                "  reports:  feature report 10, 24 bytes\n"
                "  verdict:  frame\n"));
    // The keyboard has no feature report 10 either, but the verdict names the vendor as the
    // reason.
    CHECK(Lists(run.out, keyboardNode,
                "  opened:   yes\n"
                "  ids:      vendor 046D, product C31C, bus 0003\n"
                "  name:     Test keyboard\n"
                "  usage:    page 0001, usage 0006 (application)\n"
                "  reports:  no feature report 10\n"
                "  verdict:  other vendor\n"));
    // Listing sends nothing; it opens the node once and closes it again.
    CHECK(TrafficOf(*plugged.frame).empty());
    CHECK(plugged.device.Opens() == 1);
    // The close is waited for, so the check does not depend on its having been noted by the time
    // the program ended.
    CHECK(plugged.device.WaitForCloses(1));
}

TEST_CASE("list: a device named to take over the terminal is shown escaped, in valid UTF-8") {
    auto keyboardFrame = SimulatedFrame::Create();
    // The name holds two terminal sequences, one setting the window's title and one clearing the
    // screen, and then two bytes that can stand nowhere in UTF-8. In the listing each control
    // character becomes a visible escape such as \x1b, and each of the two bytes becomes the
    // replacement character, EF BF BD.
    UhidFrame keyboard(keyboardFrame,
                       {kKeyboardVendorId, kKeyboardProductId, "\x1B]0;owned\x07\x1B[2J\xFF\xFE", kKeyboardDescriptor});
    const std::string keyboardNode = keyboard.WaitForNode();

    const ProgramRun run = Cli({"list"});
    CHECK(Lists(run.out, keyboardNode,
                "  opened:   yes\n"
                "  ids:      vendor 046D, product C31C, bus 0003\n"
                "  name:     \\x1b]0;owned\\x07\\x1b[2J\xEF\xBF\xBD\xEF\xBF\xBD\n"));
    for (const char byte : run.out) {
        CAPTURE(static_cast<int>(static_cast<unsigned char>(byte)));
        // The cast matters where char is signed: the bytes of a multi-byte character would be
        // negative there and fail the comparison with 0x20. A line feed is the one control
        // character let through.
        CHECK((byte == '\n' || (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F)));
    }
    CHECK(Utf8FromUtf32(Utf32FromUtf8(run.out)) == run.out);  // valid UTF-8 throughout
}

TEST_CASE("another vendor's device named to forge the frame's HID_ID, with the frame's descriptor, is not the frame") {
    auto forgeryFrame = SimulatedFrame::Create();
    // The line break inside the name makes the kernel's uevent text carry a second HID_ID line,
    // with the frame's numbers, after the device's own.
    UhidFrame forgery(forgeryFrame, {kKeyboardVendorId, kKeyboardProductId, "x\nHID_ID=0003:00001FF7:00000C30",
                                     FrameReportDescriptor()});
    const std::string forgeryNode = forgery.WaitForNode();
    PluggedFrame plugged;
    // Confirms that the kernel passes the line break on unchanged; if it did not, the case would
    // pass without having tried anything.
    REQUIRE(forgery.NodeUevent().find("\nHID_ID=0003:00001FF7:00000C30\n") != std::string::npos);

    const ProgramRun list = Cli({"list"});
    MESSAGE("quenrick-cli list, inside the virtual machine:\n" << list.out);
    CHECK(Lists(list.out, forgeryNode, "  opened:   yes\n  ids:      vendor 046D, product C31C, bus 0003\n"));
    CHECK(list.out.find("  verdict:  other vendor\n") != std::string::npos);
    // The other device was plugged in first, so the frame comes second in the list, and the
    // closing line has to name it all the same.
    CHECK(list.out.ends_with("; the frame is interface 2\n"));

    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"probe"}, {"reset"}}) {
        CAPTURE(arguments[0]);
        CHECK(Cli(arguments).exitCode == 0);
    }
    CHECK(TrafficOf(*forgeryFrame).empty());
    // The probe and the reset send one report each, and both must have gone to the real frame.
    CHECK(CountOf(TrafficOf(*plugged.frame), "send") == 2);

    // The same choice made by the device core inside this process, without the command's output in
    // between. The path is UTF-16, and widening the node's name byte by byte is enough because it
    // is plain ASCII.
    LinuxHidEnumerator nodes(HidrawRoots{}, SystemHidrawCalls());
    const std::unique_ptr<HidInterface> frame = FindFrameInterface(nodes);
    REQUIRE(frame);
    CHECK(frame->Path() == std::u16string(plugged.node.begin(), plugged.node.end()));
}

TEST_CASE("probe, info --json and reset: the answers, the exit codes, and the 24 bytes the frame received") {
    for (const AnsweredCommand& c : AnsweredCommands(kDefaultProbeValue)) {
        CAPTURE(c.arguments[0]);
        // A new frame for each command, so that the traffic, the opens and the closes counted
        // below belong to that command alone.
        PluggedFrame plugged;
        const ProgramRun run = Cli(c.arguments);
        CHECK(run.exitCode == 0);
        CHECK(run.out == c.out);
        CHECK(run.err.empty());
        CHECK(TrafficOf(*plugged.frame) == c.traffic);
        // One descriptor for the whole session: the node is opened once, by discovery.
        CHECK(plugged.device.Opens() == 1);
        CHECK(plugged.device.WaitForCloses(1));
    }
}

TEST_CASE("--trace shows the length handed to the kernel: the declared 24 bytes for the 8-byte reset") {
    PluggedFrame plugged;
    const ProgramRun run = Cli({"reset", "--trace"});
    CHECK(run.exitCode == 0);
    // The number after "send" is the length handed over, while the bytes printed after it are only
    // the eight of the reset, beginning with the report's number, 10. The reply's line is built
    // the same way.
    CHECK(run.err.find("  send 24  10 F1 A5 A5 A5 A5 A5 A5\n") != std::string::npos);
    CHECK(run.err.find("  read 24  10 F1 5A 5A 5A 5A 5A 5A\n") != std::string::npos);
}

TEST_CASE("a silent frame: no answer and exit 1, after seven sends and six reads") {
    PluggedFrame plugged;
    plugged.frame->ChangeSettings([&](FrameSettings& s) { s.infoReply = std::nullopt; });
    const ProgramRun run = Cli({"info"});
    CHECK(run.exitCode == 1);
    CHECK(run.out == "no answer\n");
    const std::vector<std::string> traffic = TrafficOf(*plugged.frame);
    // The request is repeated when no answer comes, and the counts pin down where that ends: seven
    // sends against six reads, so one send has no read to go with it.
    CHECK(CountOf(traffic, "send[24] 10 FA FB FC") == 7);
    CHECK(CountOf(traffic, "read[24] 10") == 6);
}

TEST_CASE("faults of the frame on the wire: the error each read gives, and the exchange going on or ending") {
    struct Case {
        std::string name;
        UhidFrame::ReadFault fault;
        std::vector<std::string> arguments;
        int exitCode;
        std::string failedRead;  // the trace's line for the faulty read
    };
    // The first three faults spoil a read of the probe, which carries on and still gets its
    // answer, so the exit code is 0. The last takes the device away, so the reset can never be
    // acknowledged and the exit code is 1.
    const Case cases[] = {
        // uhid gives up on an unanswered read after 5 s, as usbhid does on a device that does not answer.
        {"read left unanswered",
         UhidFrame::ReadFault::Unanswered,
         {"probe", "--trace"},
         0,
         "read 24   failed: error 5 (Input/output error)"},
        {"short reply",
         UhidFrame::ReadFault::Short,
         {"probe", "--trace"},
         0,
         "read 24   failed: error 71 (Protocol error)"},
        {"reply of another report",
         UhidFrame::ReadFault::OtherReport,
         {"probe", "--trace"},
         0,
         "read 24   failed: error 74 (Bad message)"},
        // Unplugged while the reset waits for its reply: the read in flight fails, and every call after
        // it finds the device gone.
        {"unplugged mid-exchange",
         UhidFrame::ReadFault::Unplug,
         {"reset", "--trace"},
         1,
         "read 24   failed: error 5 (Input/output error)"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        PluggedFrame plugged;
        // Set before the command starts, so that the fault is in place by its first read.
        plugged.device.SetReadFault(1, c.fault);
        const ProgramRun run = Cli(c.arguments);
        MESSAGE(c.name << ":\n" << run.err);
        CHECK(run.exitCode == c.exitCode);
        CHECK(run.err.find(c.failedRead + "\n") != std::string::npos);
        // Two different errors are expected here: 5 for the read that was waiting when the device
        // went, and 19 for a send made after it had gone.
        if (c.fault == UhidFrame::ReadFault::Unplug) {
            CHECK(run.out == "reset not acknowledged\n");
            CHECK(run.err.find("send 24  10 F1 A5 A5 A5 A5 A5 A5  failed: error 19 (No such device)\n") !=
                  std::string::npos);
        } else {
            CHECK(run.out == "1\n");
        }
    }
}

TEST_CASE("one program at a time: the frame's lock held by another program keeps quenrick-cli off the frame") {
    PluggedFrame plugged;
    // The lock is opened by the node's path, the same one the command finds for itself, so the two
    // processes meet on one lock although this one never opens the frame for an exchange.
    const std::unique_ptr<FrameLock> lock =
        OpenSystemFrameLock(std::u16string(plugged.node.begin(), plugged.node.end()));
    REQUIRE(lock->TryLock(0ms));
    const ProgramRun busy = Cli({"probe"});
    // Exit code 75 tells a busy frame from one that gave no answer (1) and from none found (2).
    // The empty traffic shows that the command gave up before it sent anything.
    CHECK(busy.exitCode == 75);
    CHECK(busy.err == "the frame is busy with another program\n");
    CHECK(TrafficOf(*plugged.frame).empty());

    lock->Unlock();
    // The same command on the same frame now succeeds, which shows that the lock alone had kept it
    // away.
    const ProgramRun free = Cli({"probe"});
    CHECK(free.exitCode == 0);
    CHECK(free.out == "1\n");
}

TEST_CASE("the frame's lock on a node whose name says frame but whose device is another holds nothing on it") {
    auto keyboardFrame = SimulatedFrame::Create();
    UhidFrame keyboard(keyboardFrame, {kKeyboardVendorId, kKeyboardProductId, "Test keyboard", kKeyboardDescriptor});
    const std::string keyboardNode = keyboard.WaitForNode();
    PluggedFrame plugged;
    // The frame's node name on the keyboard's device, as when the name has gone to another device.
    struct stat keyboardStatus {};
    REQUIRE(::stat(keyboardNode.c_str(), &keyboardStatus) == 0);
    // The alias keeps the file name of the frame's node but gets the keyboard's device number, so
    // its name and its device disagree. Making a device node needs root's rights.
    const std::string alias = "/tmp/" + std::filesystem::path(plugged.node).filename().string();
    REQUIRE(::mknod(alias.c_str(), S_IFCHR | kRootOnly, keyboardStatus.st_rdev) == 0);

    const std::unique_ptr<FrameLock> lock = OpenSystemFrameLock(std::u16string(alias.begin(), alias.end()));
    REQUIRE(lock->TryLock(0ms));
    // A second open has its own flock, which would conflict with one held through another open
    // even in the same process. Getting the exclusive lock at once therefore shows that TryLock,
    // though it succeeded, left none on this device; LOCK_NB turns a conflict into a failure
    // instead of a wait.
    const int probe = ::open(alias.c_str(), O_RDONLY | O_CLOEXEC);
    CHECK(::flock(probe, LOCK_EX | LOCK_NB) == 0);
    ::close(probe);
    lock->Unlock();
    ::unlink(alias.c_str());
}

TEST_CASE("a user the node is closed to: EACCES with the udev rule's hint, and no frame for the commands") {
    PluggedFrame plugged;
    // Sets the mode outright, so the outcome does not hang on the mode the node was created with.
    REQUIRE(::chmod(plugged.node.c_str(), kRootOnly) == 0);
    const ProgramRun list = Cli({"list"}, kUnprivilegedUser);
    MESSAGE("quenrick-cli list as a user without access:\n" << list.out);
    CHECK(list.exitCode == 2);
    // A node that cannot be opened stays in the list with its error and a hint, so the user learns
    // why no frame was found. Only the beginning of the hint is compared.
    CHECK(Lists(list.out, plugged.node,
                "  opened:   no, error 13 (Permission denied)\n"
                "  hint:     only root may open it; the udev rule 70-quenrick.rules"));
    CHECK(list.out.find("  verdict:  not opened, passed by\n") != std::string::npos);

    const ProgramRun probe = Cli({"probe"}, kUnprivilegedUser);
    // For the probe a frame it may not open is the same as no frame: exit code 2, and nothing
    // sent.
    CHECK(probe.exitCode == 2);
    CHECK(TrafficOf(*plugged.frame).empty());
}

TEST_CASE("a whole calibration on the device core over the kernel: the frame receives what it receives on Windows") {
    // The frame echoes each start report on the second read and captures the point after one status report.
    const auto configure = [](SimulatedFrame& frame) {
        frame.ChangeSettings([&](FrameSettings& s) {
            s.SetEcho(EchoBehaviour::AfterReads(1));
            s.SetAck(AckBehaviour::AfterStatusReports(1));
        });
    };
    // One routine for both systems, so that a difference in the traffic can come only from the
    // device beneath it. The abort flag stays false, and the exit command is a step of its own
    // after the sequence. The numbers returned are those the sequence announces as next, in order.
    const auto calibrate = [](HidInterface& device, Clock& clock) {
        std::vector<int> targets;
        const std::atomic<bool> abort{false};
        RunCalibrationSequence(device, clock, abort, [&](int next) { targets.push_back(next); });
        SendExitCommand(device, clock);
        return targets;
    };

    // On Windows: the simulated frame under the system's rule for its declared 24-byte report.
    VirtualClock virtualClock;
    // The frame takes its time from the clock that the exchange waits on, so the two agree on how
    // much has passed. The clock is declared first and so outlives the frame.
    auto reference = SimulatedFrame::Create(virtualClock.TimeSource());
    // The length is part of every traffic line, as in "send[24]", so the reference must use the
    // length that the kernel uses for the comparison below to hold.
    reference->SetFeatureReportLength(kLongReportLength);
    configure(*reference);
    SimulatedEnumerator simulated;
    simulated.AddFrame(reference, "frame");
    const std::unique_ptr<HidInterface> simulatedDevice = FindFrameInterface(simulated);
    REQUIRE(simulatedDevice);
    CHECK(calibrate(*simulatedDevice, virtualClock) == std::vector<int>{2, 3, 4, 5});

    // On Linux: the frame on its hidraw node, found by the program's own discovery.
    PluggedFrame plugged;
    configure(*plugged.frame);
    LinuxHidEnumerator nodes(HidrawRoots{}, SystemHidrawCalls());
    const std::unique_ptr<HidInterface> device = FindFrameInterface(nodes);
    REQUIRE(device);
    SleepClock clock;
    CHECK(calibrate(*device, clock) == std::vector<int>{2, 3, 4, 5});

    const std::vector<std::string> traffic = TrafficOf(*plugged.frame);
    // One run used a virtual clock and the other a real one, so what is compared is the reports
    // and their order, not their times.
    CHECK(traffic == TrafficOf(*reference));
    // Two empty records would be equal as well, so more than twelve events are asked for.
    CHECK(traffic.size() > 4 * 3);
    CHECK(traffic.back() == Sent(ExitReport));
    for (int point = kFirstPoint; point < kFirstPoint + kPointCount; ++point)
        CHECK(plugged.frame->IsPointCaptured(point));
    CHECK(plugged.device.Opens() == 1);
}

TEST_CASE("touches: a two-finger stroke, exactly as scripted, while hid-multitouch gives evdev the same touches") {
    PluggedFrame plugged;
    // Opened before the program starts and before any touch is played, so that it misses none of
    // the kernel's events.
    EvdevTouches evdev(TouchEventNode(plugged.node));
    BackgroundProgram cli({BesideThisProgram("quenrick-cli"), "touches", "--json", "--seconds", "4"},
                          kProgramTimeLimit);
    const auto openLimit = std::chrono::steady_clock::now() + 3s;
    // A hidraw node passes reports only to those who have it open, so touches played earlier would
    // be missing from the program's output. The wait looks every 10 ms and ends after 3 s at the
    // latest, when the check below fails the case.
    while (!OpenedByAnotherProcess(plugged.node) && std::chrono::steady_clock::now() < openLimit)
        std::this_thread::sleep_for(10ms);
    REQUIRE_MESSAGE(OpenedByAnotherProcess(plugged.node), "quenrick-cli did not open " << plugged.node);
    std::this_thread::sleep_for(300ms);  // from its open to its first wait: the maximum's read, the header

    // Both fingers move from x 8000 to x 16000 at the same time, one at y 8000 and the other at y
    // 24000, with a scan every 20 ms.
    const TouchScript script{.strokes = {Stroke{1, 0, 100, {{8000, 8000}, {16000, 8000}}},
                                         Stroke{2, 0, 100, {{8000, 24000}, {16000, 24000}}}},
                             .scanIntervalMs = 20};
    REQUIRE(plugged.device.PlayTouches(script));
    // The program ends by itself when its four seconds are over; ten leave room for a slow
    // machine.
    const std::optional<ProgramRun> run = cli.WaitForEnd(10s);
    REQUIRE(run);
    MESSAGE("quenrick-cli touches --json, inside the virtual machine:\n" << run->out << run->err);
    CHECK(run->exitCode == 0);
    CHECK(run->err == "");

    std::istringstream lines(run->out);
    std::string line;
    // The first line describes the frame and is read apart; each line after it is one scan.
    REQUIRE(std::getline(lines, line));
    const nlohmann::json header = nlohmann::json::parse(line);
    CHECK(header["quenrick_touches"] == 1);
    CHECK(header["vendor_id"] == "1FF7");
    CHECK(header["path"] == plugged.node);
    CHECK(header["max_contacts"] == touch_digitizer::kContacts);
    CHECK(header["max_contacts_from"] == "frame");
    CHECK(header["width_mm"] == touch_digitizer::kWidthMm);
    std::string printed;  // a line per scan
    while (std::getline(lines, line)) {
        std::string scan;
        // The parsed line needs a name: a loop straight over parse(line)["contacts"] would refer
        // into an object already destroyed.
        const nlohmann::json parsed = nlohmann::json::parse(line);
        for (const nlohmann::json& c : parsed["contacts"])
            scan += ContactText(c["id"].get<int>(), c["tip"].get<bool>(), c["x"].get<int>(), c["y"].get<int>());
        // A scan without contacts still adds an empty line, so a missing or an extra scan shows up
        // in the comparison too.
        printed += scan + "\n";
    }
    std::string scripted;
    std::vector<std::vector<std::pair<int, int>>> down;
    // The expected values come from the script that was played, in two forms: text with ids and
    // lifted contacts for the program's output, and bare positions for evdev.
    for (const TimedScan& scan : PlayTouchScript(script)) {
        std::string text;
        std::vector<std::pair<int, int>> positions;
        for (const DigitizerContact& c : scan.contacts) {
            text += ContactText(c.id, c.tip, c.x, c.y);
            // Only contacts that are down have a position to compare; a lifted one is simply
            // absent from evdev's frame.
            if (c.tip) positions.emplace_back(c.x, c.y);
        }
        // The positions carry no contact id, so they are put in order by x and then y to be
        // compared whatever order the contacts came in.
        std::sort(positions.begin(), positions.end());
        scripted += text + "\n";
        // A scan in which every finger is lifted adds an empty list, so evdev has to show the
        // release as a frame of its own.
        down.push_back(positions);
    }
    CHECK(printed == scripted);
    CHECK(evdev.Frames(500ms) == down);
}
