// The command-line program's logic against the simulated frame on a virtual clock: its command line,
// what `list` makes of each kind of interface, the reports, the trace and the exit codes.
#include "CliProgram.h"
#include "CommandLine.h"
#include "DeviceInfoFields.h"
#include "Discovery.h"
#include "ExitCodes.h"
#include "FakeFrameLocks.h"
#include "InfoReport.h"
#include "InterfaceVerdicts.h"
#include "ListReport.h"
#include "LockRequiringFrame.h"
#include "ShownText.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFailure.h"
#include "StringSink.h"
#include "TextPrinting.h"
#include "Utf8.h"
#include "VirtualClock.h"

#include <chrono>
#include <doctest/doctest.h>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {

// Windows' codes, which the tests' simulated system gives as Windows would.
constexpr uint32_t kInvalidFunction = 1;
constexpr uint32_t kAccessDenied = 5;
constexpr uint32_t kGenFailure = 31;
constexpr uint32_t kInvalidParameter = 87;
constexpr uint32_t kOperationAborted = 995;
constexpr uint32_t kDeviceNotConnected = 1167;

// An error whose words tell where they came from.
SystemError FakeError(uint32_t code) { return {code, "words of " + std::to_string(code)}; }

// Gives each simulated failure the code that the expected texts below contain, such as 1167 for a
// frame pulled out and 31 for a call that failed. The switch has no default, so a compiler can
// warn when an enumerator is added; the return after it serves values outside the enumeration.
SystemError WindowsLikeError(SimulatedFailure failure) {
    switch (failure) {
    case SimulatedFailure::NoSuchReport: return FakeError(kInvalidFunction);
    case SimulatedFailure::NotConnected: return FakeError(kDeviceNotConnected);
    case SimulatedFailure::BufferRefused: return FakeError(kInvalidParameter);
    case SimulatedFailure::CallFailed: return FakeError(kGenFailure);
    case SimulatedFailure::OpenRefused: return FakeError(kAccessDenied);
    case SimulatedFailure::Abandoned: return FakeError(kOperationAborted);
    }
    return FakeError(kGenFailure);
}

// The first `count` lines of a text, each with its line end.
std::string FirstLines(const std::string& text, size_t count) {
    // end is the position just after the last line end found. For "a\nb\nc" and a count of 2 it
    // reaches 4 and the result is "a\nb\n"; a text with fewer line ends than asked for comes back
    // whole.
    size_t end = 0;
    for (size_t line = 0; line < count; ++line) {
        const size_t next = text.find('\n', end);
        if (next == std::string::npos) return text;
        end = next + 1;
    }
    return text.substr(0, end);
}

// An interface that opened without error and declares input 0, output 0 and feature 24 bytes.
// Vendor and usage are what the verdict tests vary; the path is the same for all.
HidInterfaceDescription Opened(uint16_t vendorId, HidUsage usage) {
    return {u"path", {}, HidAttributes{vendorId, 0x0001, 0x0100}, HidCapabilities{usage, 0, 0, 24}};
}

// The collection a frame is recognised by. kVendor2 has the same page and differs in the usage
// alone, so it tests that both parts are compared.
constexpr HidUsage kVendor1{0xFF00, 0x0001};
constexpr HidUsage kVendor2{0xFF00, 0x0002};

}  // namespace

// A parse's result as the user typed it ("info --trace --json"), or "the usage" for bad input.
template <>
struct doctest::StringMaker<std::optional<CliRequest>> {
    // The command as the user types it, for failure messages. The "?" after the switch serves
    // values outside the enumeration.
    static const char* Typed(CliCommand command) {
        switch (command) {
        case CliCommand::List: return "list";
        case CliCommand::Probe: return "probe";
        case CliCommand::Info: return "info";
        case CliCommand::Reset: return "reset";
        case CliCommand::Touches: return "touches";
        case CliCommand::TouchReport: return "touch-report";
        case CliCommand::Help: return "--help";
        case CliCommand::Version: return "--version";
        }
        return "?";
    }
    // The options come out in one fixed order whatever order was typed, so "info --json --trace"
    // also shows as "info --trace --json". Two requests that print alike therefore parsed to the
    // same values, not necessarily from the same arguments.
    static String convert(const std::optional<CliRequest>& request) {
        if (!request) return "the usage";
        std::string typed = Typed(request->command);
        if (request->trace) typed += " --trace";
        if (request->json) typed += " --json";
        if (request->seconds) typed += " --seconds " + std::to_string(*request->seconds);
        if (!request->session.empty()) typed += " " + request->session;
        for (const std::string& threshold : request->thresholds) typed += " --threshold " + threshold;
        if (request->record) typed += " --record " + *request->record;
        return typed.c_str();
    }
};

// The expected request for touch-report. Members not assigned here keep their defaults, and
// thresholds keep the order given, because the parser must return repeated --threshold options in
// the order typed.
CliRequest TouchReportOf(std::string session, std::vector<std::string> thresholds = {},
                         std::optional<std::string> record = std::nullopt) {
    CliRequest request{CliCommand::TouchReport};
    request.session = std::move(session);
    request.thresholds = std::move(thresholds);
    request.record = std::move(record);
    return request;
}

TEST_CASE("command line: accepted forms and the bad input that gives the usage") {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<CliRequest> expected;
    };
    // The positional values after the command are trace, json and seconds, in that order. The
    // longest time accepted is a week, 7 * 24 * 3600 = 604800 seconds, so 604801 is the first
    // value refused; 99999999999 checks a number too large for 32 bits.
    const Case cases[] = {
        {{"list"}, CliRequest{CliCommand::List}},
        {{"probe", "--trace"}, CliRequest{CliCommand::Probe, true}},
        {{"info", "--json"}, CliRequest{CliCommand::Info, false, true}},
        {{"info", "--trace", "--json"}, CliRequest{CliCommand::Info, true, true}},
        {{"info", "--json", "--trace"}, CliRequest{CliCommand::Info, true, true}},
        {{"reset"}, CliRequest{CliCommand::Reset}},
        {{"touches"}, CliRequest{CliCommand::Touches}},
        {{"touches", "--json", "--seconds", "30"}, CliRequest{CliCommand::Touches, false, true, 30}},
        {{"touches", "--seconds", "604800", "--json"}, CliRequest{CliCommand::Touches, false, true, 604800}},
        {{"--help"}, CliRequest{CliCommand::Help}},
        {{"--version"}, CliRequest{CliCommand::Version}},
        {{"touch-report", "s.jsonl"}, TouchReportOf("s.jsonl")},
        {{"touch-report", "s.jsonl", "--threshold", "jitter=1", "--record", "r.json", "--threshold", "jitter=2"},
         TouchReportOf("s.jsonl", {"jitter=1", "jitter=2"}, "r.json")},
        // Bad input
        {{}, std::nullopt},
        {{"calibrate"}, std::nullopt},
        {{"LIST"}, std::nullopt},
        {{"--trace", "list"}, std::nullopt},  // option before the command
        {{"probe", "--json"}, std::nullopt},  // --json belongs to info
        {{"reset", "--force"}, std::nullopt},
        {{"list", "extra"}, std::nullopt},
        {{"info", "--json", "--json"}, std::nullopt},
        {{"probe", "--trace", "--trace"}, std::nullopt},
        {{"--help", "list"}, std::nullopt},
        {{"list", "--help"}, std::nullopt},
        {{"--version", "--trace"}, std::nullopt},
        {{"-h"}, std::nullopt},
        {{"touches", "--seconds"}, std::nullopt},  // no number
        {{"touches", "--seconds", "0"}, std::nullopt},
        {{"touches", "--seconds", "-5"}, std::nullopt},
        {{"touches", "--seconds", "5s"}, std::nullopt},
        {{"touches", "--seconds", "604801"}, std::nullopt},  // more than a week
        {{"touches", "--seconds", "99999999999"}, std::nullopt},
        {{"touches", "--seconds", "5", "--seconds", "6"}, std::nullopt},
        {{"touches", "--trace"}, std::nullopt},
        {{"info", "--seconds", "5"}, std::nullopt},
        {{"touch-report"}, std::nullopt},  // no file
        {{"touch-report", "--record", "r.json"}, std::nullopt},
        {{"touch-report", "s.jsonl", "--record"}, std::nullopt},
        {{"touch-report", "s.jsonl", "--record", "a", "--record", "b"}, std::nullopt},
        {{"touch-report", "s.jsonl", "other.jsonl"}, std::nullopt},
        {{"touch-report", "s.jsonl", "--json"}, std::nullopt},
        {{""}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The brackets keep apart inputs that would otherwise look alike: one empty argument shows
        // as "[]", no arguments as nothing.
        std::string shown;
        for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
        CAPTURE(shown);
        CHECK(ParseCommandLine(c.arguments) == c.expected);
    }
}

TEST_CASE("device text shown: control characters escaped, invalid UTF-8 replaced, the rest as it came") {
    struct Case {
        std::string name;
        std::string bytes;
        std::string shown;
        std::string json;
    };
    const Case cases[] = {
        {"plain", "IR Frame", "IR Frame", "\"IR Frame\""},
        {"a title and a cleared screen", "\x1B]0;owned\x07\x1B[2J", "\\x1b]0;owned\\x07\\x1b[2J",
         "\"\\u001b]0;owned\\u0007\\u001b[2J\""},
        {"a line of its own", "x\nHID_ID=0003", "x\\x0aHID_ID=0003", "\"x\\nHID_ID=0003\""},
        {"DEL and a C1 CSI",
         "a\x7F\xC2\x9B"
         "2J",
         "a\\x7f\\u009b"
         "2J",
         "\"a\\u007f\\u009b"
         "2J\""},
        {"the C1 range's ends, and the no-break space after it", "\xC2\x80\xC2\x9F\xC2\xA0", "\\u0080\\u009f\xC2\xA0",
         "\"\\u0080\\u009f\xC2\xA0\""},
        {"not UTF-8", "\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"quotes and backslashes", "\"C:\\x\"", "\"C:\\x\"", "\"\\\"C:\\\\x\\\"\""},
        {"not ASCII", "Kopfh\xC3\xB6rer-\xCE\xA9", "Kopfh\xC3\xB6rer-\xCE\xA9", "\"Kopfh\xC3\xB6rer-\xCE\xA9\""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(ShownText(c.bytes) == c.shown);
        CHECK(JsonString(c.bytes) == c.json);
    }
    CHECK(ShownText(u"\\\\?\\hid#\u001B[2J" + std::u16string(1, char16_t(0xD800))) ==
          "\\\\?\\hid#\\x1b[2J\xEF\xBF\xBD");
}

TEST_CASE("verdicts: discovery's tests in its order, the first frame wins") {
    HidInterfaceDescription notOpened{u"kbd", FakeError(kAccessDenied), std::nullopt, std::nullopt};
    HidInterfaceDescription noAttributes{u"x", {}, std::nullopt, std::nullopt};
    HidInterfaceDescription acceptedNoCaps{u"y", {}, HidAttributes{0x1401, 0, 0}, std::nullopt};
    HidInterfaceDescription foreignNoCaps{u"z", {}, HidAttributes{0x1402, 0, 0}, std::nullopt};
    // An unopenable interface is passed by even when its collection would match.
    HidInterfaceDescription heldFrame = Opened(0x1FF7, kVendor1);
    // Vendor and collection would both match, so the error is the one thing that keeps this
    // interface from being the frame.
    heldFrame.openError = FakeError(kAccessDenied);

    // The order of entries is part of the test. foreignNoCaps lacks capabilities too, but its
    // vendor is tested first, so it counts as another vendor's. The entry with 13FF is the first
    // that passes every test and becomes the frame; the one with 4623 passes them as well but
    // comes later and is not used.
    const HidInterfaceListing listing{
        notOpened,
        Opened(0x1402, kVendor1),  // next to an accepted id
        Opened(0x1401, kVendor2),
        noAttributes,
        acceptedNoCaps,
        foreignNoCaps,
        heldFrame,
        Opened(0x13FF, kVendor1),
        Opened(0x4623, kVendor1),
    };
    // One verdict for each interface, at the same position as in the listing.
    const std::vector<InterfaceVerdict> expected{
        InterfaceVerdict::NotOpened,    InterfaceVerdict::OtherVendor,    InterfaceVerdict::OtherCollection,
        InterfaceVerdict::NoAttributes, InterfaceVerdict::NoCapabilities, InterfaceVerdict::OtherVendor,
        InterfaceVerdict::NotOpened,    InterfaceVerdict::Frame,          InterfaceVerdict::FrameNotUsed,
    };
    CHECK(JudgeInterfaces(listing) == expected);
    CHECK(ListingHasFrame(listing));
    // An interface that did not open and one with an accepted vendor but the wrong collection do
    // not make a frame, even together.
    CHECK_FALSE(ListingHasFrame({notOpened, Opened(0x1401, kVendor2)}));
    CHECK(JudgeInterfaces({}).empty());
}

TEST_CASE("list report: an interface that opened and one that did not") {
    // This interface has neither attributes nor capabilities, so its entry goes from the opened
    // line straight to the verdict, without empty fields. The é in the path must arrive as the
    // UTF-8 bytes C3 A9.
    HidInterfaceDescription held{u"\\\\?\\hid#kbd\u00E9", FakeError(kAccessDenied), std::nullopt, std::nullopt};
    HidInterfaceDescription frame{
        u"\\\\?\\hid#frame", {}, HidAttributes{0x1FF7, 0x0C30, 0x0102}, HidCapabilities{kVendor1, 0, 0, 24}};
    CHECK(FormatListing({held, frame}) == "interface 1: \\\\?\\hid#kbd\xC3\xA9\n"
                                          "  opened:   no, error 5 (words of 5)\n"
                                          "  verdict:  not opened, passed by\n"
                                          "interface 2: \\\\?\\hid#frame\n"
                                          "  opened:   yes\n"
                                          "  ids:      vendor 1FF7, product 0C30, version 0102\n"
                                          "  usage:    page FF00, usage 0001\n"
                                          "  reports:  input 0, output 0, feature 24 bytes\n"
                                          "  verdict:  frame\n"
                                          "2 interfaces; the frame is interface 2\n");
    // A single interface takes the singular in the closing line, and without a frame that line
    // says so.
    CHECK(FormatListing({held}).ends_with("1 interface; no frame\n"));
}

TEST_CASE("list report of Linux nodes: sysfs's account of nodes not opened, and advice only for a frame's node") {
    const std::string hint = "use the rule";
    // The hint depends on the error alone, and both nodes below fail with the same error 5. That
    // the keyboard's entry shows no hint is therefore the work of FormatListing.
    const ErrorHint advice = [&](const SystemError& error) {
        return error.Code() == kAccessDenied ? hint : std::string();
    };
    const HidNodeDescription keyboardNode{"Keyboard", 0x0003, {HidCollection{HidUsage{0x0001, 0x0006}, 1, {}}}, ""};
    // Not opened, yet with attributes, a name and a collection, so its entry still shows them. For
    // a node the third id is the bus, 0003, where an interface without a node shows its version.
    const HidInterfaceDescription keyboard{u"/dev/hidraw0", FakeError(kAccessDenied), HidAttributes{0x046D, 0xC31C, 0},
                                           HidCapabilities{HidUsage{0x0001, 0x0006}, 0, 0, 0}, keyboardNode};
    // Starts as a copy of the keyboard, so it keeps the refused opening and differs in what is
    // assigned below.
    HidInterfaceDescription frame = keyboard;
    frame.path = u"/dev/hidraw1";
    frame.attributes = HidAttributes{0x1FF7, 0x0C30, 0};
    frame.node = HidNodeDescription{"Frame", 0x0003, {}, "truncated item at byte 9"};
    // A report descriptor that could not be read to its end gives no capabilities, and the usage
    // line shows the parse error instead. The hint still appears, so it cannot depend on the
    // collection.
    frame.capabilities = std::nullopt;

    CHECK(FormatListing({keyboard, frame}, advice) == "interface 1: /dev/hidraw0\n"
                                                      "  opened:   no, error 5 (words of 5)\n"
                                                      "  ids:      vendor 046D, product C31C, bus 0003\n"
                                                      "  name:     Keyboard\n"
                                                      "  usage:    page 0001, usage 0006 (application)\n"
                                                      "  reports:  no feature report 10\n"
                                                      "  verdict:  not opened, passed by\n"
                                                      "interface 2: /dev/hidraw1\n"
                                                      "  opened:   no, error 5 (words of 5)\n"
                                                      "  hint:     use the rule\n"
                                                      "  ids:      vendor 1FF7, product 0C30, bus 0003\n"
                                                      "  name:     Frame\n"
                                                      "  usage:    report descriptor: truncated item at "
                                                      "byte 9\n"
                                                      "  verdict:  not opened, passed by\n"
                                                      "2 interfaces; no frame\n");
}

TEST_CASE("info report: the window's decoding as labelled text and as JSON") {
    // Bytes 5..23: CPU FF, hardware 02, 0x012C and 0xFFFF lamps, first lamps 0 and 7, firmware 10,
    // date 07 DD 05 09, extra 00 01 AB CD EF 10.
    std::u16string information = u"\x10\xFF\xFF\xFF";
    // Each UTF-16 unit carries one byte. Four are set above and these twenty make 24; the first
    // one here is byte 4, which puts the CPU type FF at byte 5.
    for (const int byte : {0x00, 0xFF, 0x02, 0x01, 0x2C, 0xFF, 0xFF, 0x00, 0x07, 0x0A,
                           0x07, 0xDD, 0x05, 0x09, 0x00, 0x01, 0xAB, 0xCD, 0xEF, 0x10})
        information += char16_t(byte);
    const std::optional<DeviceInfoFields> fields = DecodeDeviceInfo(information);
    REQUIRE(fields);
    // The two-byte numbers have the high byte first: 01 2C is 1 * 256 + 44 = 300. The date and the
    // extra bytes are not converted to decimal, so the year bytes 07 DD stay "07dd".
    CHECK(FormatInfoJson(*fields) == "{\n"
                                     "  \"cpu_type\": 255,\n"
                                     "  \"hardware_type\": 2,\n"
                                     "  \"xled_sum\": 300,\n"
                                     "  \"yled_sum\": 65535,\n"
                                     "  \"xled_begin\": 0,\n"
                                     "  \"yled_begin\": 7,\n"
                                     "  \"firmware\": 10,\n"
                                     "  \"production_date\": \"07dd-05-09\",\n"
                                     "  \"extra\": \"00-01-ab-cd-ef-10\"\n"
                                     "}\n");
    const std::string text = FormatInfoText(*fields);
    CHECK(text.starts_with("CPU type:                255\n"));
    CHECK(text.ends_with("Production date:         07dd-05-09\nExtra:                   00-01-ab-cd-ef-10\n"));
}

namespace {

// The program on a simulated system: a held keyboard and a frame on a virtual clock, whose lock the
// program must hold for every report it sends or reads.
struct SimulatedSystem {
    // Comes first because the frame takes its time from it. The frame and the program share this
    // clock, so the pauses of a command pass without real waiting and the times in a trace are
    // exact.
    VirtualClock clock;
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create(clock.TimeSource());
    FakeFrameLocks locks;
    // What the program gets from its surroundings, replaced for the test. The lambdas hold this,
    // so a SimulatedSystem must not be copied or moved. Tests may exchange a member before Run, as
    // the lock tests do with frameLock.
    CliPlatform platform{
        [this] { return Enumerator()->Describe(); },
        [this] { return Enumerator(); },
        clock,
        [this] { return clock.NowMs(); },
        "9.8.7.6",
        {},
        locks.Maker(),
    };
    StringSink out;
    StringSink err;

    SimulatedSystem() { RequireLockForEveryCall(*frame, locks); }

    // Builds a new enumerator for each call, but each has the same shared frame, so changed
    // settings, an unplugged frame and recorded traffic carry over from one call to the next. The
    // keyboard is added first, so the program has to pass by a foreign interface to reach the
    // frame.
    std::unique_ptr<SimulatedEnumerator> Enumerator() {
        auto interfaces = std::make_unique<SimulatedEnumerator>(std::make_shared<EnumerationLog>(), WindowsLikeError);
        interfaces->AddForeign(ForeignInterface{"keyboard", 0x046D, HidUsage{0x0001, 0x0006}, false});
        interfaces->AddFrame(frame, "frame");
        return interfaces;
    }

    // Runs one command line to its end and returns the exit code; the printed texts are left in
    // out and err.
    int Run(std::vector<std::string> arguments) { return RunCli(arguments, platform, out, err); }
};

}  // namespace

TEST_CASE("exit codes and results of every command, answered, not answered and without a frame") {
    // Silent and Unplugged must lead to different exit codes: a silent frame is found and opened
    // but does not reply, an unplugged one is not found at all.
    enum class Frame { Answers, Silent, Unplugged };
    // Indexed by the value of Frame, so the names must stay in the order of its enumerators.
    constexpr const char* kFrameNames[] = {"answers", "silent", "unplugged"};
    struct Case {
        std::vector<std::string> arguments;
        Frame frame;
        int exitCode;
        std::string out;
    };
    // For a silent frame, info prints "no answer" as text but nothing with --json, so a reader of
    // the JSON does not meet a line that is not JSON. The help text goes to standard output with
    // success, unlike the same text after bad input.
    const Case cases[] = {
        {{"probe"}, Frame::Answers, kExitSuccess, "1\n"},
        {{"probe"}, Frame::Silent, kExitNoAnswer, "no answer\n"},
        {{"probe"}, Frame::Unplugged, kExitNoFrame, ""},
        {{"reset"}, Frame::Answers, kExitSuccess, "reset acknowledged\n"},
        {{"reset"}, Frame::Silent, kExitNoAnswer, "reset not acknowledged\n"},
        {{"reset"}, Frame::Unplugged, kExitNoFrame, ""},
        {{"info"}, Frame::Silent, kExitNoAnswer, "no answer\n"},
        {{"info", "--json"}, Frame::Silent, kExitNoAnswer, ""},
        {{"info", "--json"}, Frame::Unplugged, kExitNoFrame, ""},
        {{"list"}, Frame::Unplugged, kExitNoFrame, ""},
        {{"--version"}, Frame::Answers, kExitSuccess, "quenrick-cli 9.8.7.6\n"},
        {{"--help"}, Frame::Answers, kExitSuccess, UsageText()},
    };
    for (const Case& c : cases) {
        CAPTURE(c.arguments.front());
        CAPTURE(kFrameNames[static_cast<size_t>(c.frame)]);
        SimulatedSystem system;
        // All three replies are switched off, so one arrangement serves probe, info and reset.
        if (c.frame == Frame::Silent) {
            system.frame->ChangeSettings([&](FrameSettings& s) {
                s.probeReply = std::nullopt;
                s.infoReply = std::nullopt;
                s.reset = ResetBehaviour::Never;
            });
        }
        if (c.frame == Frame::Unplugged) system.frame->Unplug();
        CHECK(system.Run(c.arguments) == c.exitCode);
        // list still describes the keyboard when there is no frame, so its output is not empty,
        // and the table checks its exit code alone.
        if (c.arguments.front() != "list") CHECK(system.out.text == c.out);
        // The other commands print nothing on standard output in this case; the message on
        // standard error is what tells the user why.
        if (c.exitCode == kExitNoFrame && c.arguments.front() != "list")
            CHECK(system.err.text.starts_with("no frame found"));
    }
}

TEST_CASE("another program keeps the frame: each command that talks to it waits 5 s, says so and exits 75") {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"probe"}, {"reset", "--trace"}, {"info", "--json"}}) {
        CAPTURE(arguments.front());
        SimulatedSystem system;
        std::u16string lockedPath;
        // Filled in by the fake lock with the time the program was ready to wait, so the test
        // checks the 5 s without spending them.
        std::chrono::milliseconds asked{};
        // Replaces the lock maker before the run and notes the path it is asked for, which is
        // compared with the frame's path at the end.
        system.platform.frameLock = [&](const std::u16string& path) {
            lockedPath = path;
            return std::make_unique<FrameHeldElsewhere>(asked);
        };
        CHECK(system.Run(arguments) == kExitBusy);
        CHECK(system.err.text == "the frame is busy with another program\n");
        CHECK(system.out.text.empty());
        // Without the lock no report may go out, not even the first one of an exchange, since it
        // could disturb the program that holds the frame.
        CHECK(system.frame->Traffic().empty());
        CHECK(asked == std::chrono::seconds(5));
        // The lock must be asked for by the path of the frame's interface, not by that of the
        // keyboard listed before it.
        CHECK(lockedPath == FindFrameInterface(*system.Enumerator())->Path());
    }
}

TEST_CASE("the system refuses the program the frame's lock: each command says so with the error's words and exits 77") {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"probe"}, {"reset", "--trace"}, {"info", "--json"}}) {
        CAPTURE(arguments.front());
        SimulatedSystem system;
        // A refusal differs from a lock held elsewhere: it carries a system error, whose code and
        // words must reach the message, and it has an exit code of its own, so a script can tell a
        // lack of rights from a busy frame.
        system.platform.frameLock = [](const std::u16string&) {
            return std::make_unique<FrameLockRefused>(FakeError(kAccessDenied));
        };
        CHECK(system.Run(arguments) == kExitRefused);
        CHECK(system.err.text == "the frame's lock is refused to this program: error 5 (words of 5)\n");
        CHECK(system.out.text.empty());
        CHECK(system.frame->Traffic().empty());
    }
}

TEST_CASE("a free frame: the command takes its lock, and lets go of it as it ends") {
    SimulatedSystem system;
    CHECK(system.Run({"reset"}) == kExitSuccess);
    // Made by the same fake locks and for the same path as the command's own, so the two would
    // exclude each other if the command had kept its lock.
    const std::unique_ptr<FrameLock> lock = system.locks.Maker()(FindFrameInterface(*system.Enumerator())->Path());
    // Taken on a thread of its own: the thread that ran the command could take it again in any case.
    CHECK(std::async(std::launch::async, [&] { return lock->TryLock(std::chrono::milliseconds::zero()); }).get());
}

TEST_CASE("the commands keep the exchanges' bytes and pauses: reset not answered sends seven times over 1.4 s") {
    SimulatedSystem system;
    // With no acknowledgement the reset uses up all its tries: sends at 0, 200 and so on to 1200,
    // each followed by a 200 ms pause, so the command ends at 7 * 200 = 1400 ms.
    system.frame->ChangeSettings([&](FrameSettings& s) { s.reset = ResetBehaviour::Never; });
    CHECK(system.Run({"reset"}) == kExitNoAnswer);
    size_t sends = 0;
    // Reads are in the traffic too, so the sends are counted by their kind.
    for (const WireEvent& event : system.frame->Traffic()) sends += event.kind == WireEvent::Kind::Send ? 1 : 0;
    CHECK(sends == 7);
    CHECK(system.clock.NowMs() == 1400);
}

TEST_CASE("trace: every send and read on standard error, with time, length, bytes and a failed call's error") {
    SimulatedSystem system;
    // Reads count from 1, so this fails the read at 200. The probe is then sent again and read in
    // the same millisecond, and the command still succeeds; the trace must show both tries.
    system.frame->ChangeSettings([&](FrameSettings& s) { s.failingReads.insert(1); });
    CHECK(system.Run({"probe", "--trace"}) == kExitSuccess);
    CHECK(system.out.text == "1\n");
    // Each entry begins with a space, so the text follows the four bytes written out before it and
    // completes the 24 bytes of the report.
    const std::string zeros20 = " 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    CHECK(system.err.text ==
          "     0 ms  send 24  10 8C 8D 00" + zeros20 +
              "\n"
              "   200 ms  read 24   failed: error 31 (words of 31)\n"
              "   200 ms  send 24  10 8C 8D 00" +
              zeros20 +
              "\n"
              "   200 ms  read 24  10 FF FF 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00\n");

    // The same command without --trace must leave standard error empty.
    SimulatedSystem quiet;
    CHECK(quiet.Run({"probe"}) == kExitSuccess);
    CHECK(quiet.err.text.empty());
}

TEST_CASE("trace: a send that reaches no frame is shown failed, with the system's error") {
    struct Case {
        std::string name;
        std::function<void(SimulatedSystem&)> arrange;
        std::string firstLines;  // of the reset's trace
    };
    // In the first case the send at 0 still arrives, because the frame goes at 1 ms; the read and
    // the send at 200 then fail with 1167. In the second the frame stays connected, so its reads
    // work and return the idle reply while each send fails with 31. A failed send still shows its
    // bytes, which the program knows; a failed read has none to show.
    const Case cases[] = {
        {"the frame pulled out during the first pause",
         [](SimulatedSystem& system) { system.clock.At(1, [frame = system.frame] { frame->Unplug(); }); },
         "     0 ms  send  8  10 F1 A5 A5 A5 A5 A5 A5\n"
         "   200 ms  read  8   failed: error 1167 (words of 1167)\n"
         "   200 ms  send  8  10 F1 A5 A5 A5 A5 A5 A5  failed: error 1167 (words of 1167)\n"},
        {"a frame that refuses every send",
         [](SimulatedSystem& system) { system.frame->ChangeSettings([](FrameSettings& s) { s.writesFail = true; }); },
         "     0 ms  send  8  10 F1 A5 A5 A5 A5 A5 A5  failed: error 31 (words of 31)\n"
         "   200 ms  read  8  10 00 00 00 00 00 00 00\n"
         "   200 ms  send  8  10 F1 A5 A5 A5 A5 A5 A5  failed: error 31 (words of 31)\n"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        SimulatedSystem system;
        c.arrange(system);
        // A frame lost after it was opened counts as not answering, not as no frame: the search
        // had already found it.
        CHECK(system.Run({"reset", "--trace"}) == kExitNoAnswer);
        // The reset goes on trying after these lines, so the comparison stops at the third.
        CHECK(FirstLines(system.err.text, 3) == c.firstLines);
    }
}

TEST_CASE("trace: the length is that of the buffer handed to the system, padded to the declared length") {
    SimulatedSystem system;
    // Longer than the 8 bytes of the reset report. The trace must give 64 as the length, for the
    // buffer the system gets, but list the 8 bytes of the report without the padding.
    system.frame->SetFeatureReportLength(64);
    CHECK(system.Run({"reset", "--trace"}) == kExitSuccess);
    CHECK(system.err.text == "     0 ms  send 64  10 F1 A5 A5 A5 A5 A5 A5\n"
                             "   200 ms  read 64  10 F1 5A 5A 5A 5A 5A 5A\n");
}

TEST_CASE("bad input touches no device") {
    // No arguments at all, an option before the command, an extra word, and an option of another
    // command. Two of these name reset, which would send reports if it ran.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{}, {"--trace", "reset"}, {"reset", "now"}, {"probe", "--json"}}) {
        SimulatedSystem system;
        CHECK(system.Run(arguments) == kExitUsage);
        // After bad input the usage goes to standard error, which keeps standard output empty for
        // programs that read it.
        CHECK(system.err.text == UsageText());
        CHECK(system.out.text.empty());
        CHECK(system.frame->Events().empty());
    }
}
