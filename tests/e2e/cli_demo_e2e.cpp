// quenrick-cli-demo.exe started as a user starts it from a console or a script: arguments on its
// command line, the demo's environment, standard output and error captured in files. Each command's
// output and exit code are checked; what reached the simulated frame is read from the demo's record.
#include "DemoTouchSource.h"
#include "DeviceInfoFields.h"
#include "ProductVersion.h"
#include "Win32FrameLock.h"
#include "console_run.h"
#include "demo_settings.h"
#include "harness/program_under_test.h"
#include "scratch_folder.h"

#include <windows.h>
#include <doctest/doctest.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sddl.h>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto kCommandTimeout = 20s;

// Information reply bytes unlike the frame's own: CPU 7, hardware 3, 0x0140 and 0x00F0 lamps, first
// lamps 2 and 5, firmware 0xC8, date 20 24 11 30, extra FF 00 10 9A BC DE.
constexpr const wchar_t* kInfoReplyHex = L"10FFFFFF000703014000F00205C820241130FF00109ABCDE";

// What one run left behind, copied into memory: the exit code and both streams from ConsoleRun,
// and the record beside them.
struct Run : e2e::ConsoleRun {
    std::string record;  // the demo's record of handles and feature reports
};

// Runs the demo CLI with `arguments` and the demo settings `environment` until it ends.
Run RunCli(const std::vector<std::wstring>& arguments, std::vector<e2e::EnvironmentVariable> environment = {}) {
    const e2e::ScratchFolder folder;
    const std::filesystem::path record = folder.Path() / "record.txt";
    environment.push_back({e2e::kDemoRecord, record.wstring()});
    // Initialisers in braces are evaluated from left to right, so the program has ended before its
    // record is read, and `folder` is still alive for both.
    return Run{e2e::RunConsoleProgram(e2e::ProgramUnderTest(), arguments, environment, folder.Path(), kCommandTimeout),
               e2e::ReadWholeFile(record)};
}

// Counts occurrences that do not overlap: "aa" is found twice in "aaaa". The word must not be
// empty, or the search would never advance.
size_t CountOf(const std::string& text, const std::string& word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
    return count;
}

// The block of `list` for the interface whose path contains `pathPart`.
std::string BlockOf(const std::string& listing, const std::string& pathPart) {
    // Finds the path first, then searches backwards for the heading of its block and forwards for
    // the next heading. The last block has no next heading and takes the rest of the listing, the
    // summary line included. An unknown path gives an empty string, which callers must check for.
    const size_t at = listing.find(pathPart);
    if (at == std::string::npos) return {};
    const size_t start = listing.rfind("interface ", at);
    const size_t end = listing.find("\ninterface ", at);
    return listing.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

TEST_CASE("list: every interface of the simulated system with its verdict, in UTF-8 when redirected") {
    const Run run = RunCli({L"list"});
    CHECK(run.exitCode == 0);
    CHECK(run.err.empty());
    struct Expected {
        std::string pathPart;
        std::vector<std::string> lines;
    };
    // The error texts stop at the parenthesis, since the words after it are the system's own. The
    // newline after the last verdict makes it exact: a longer verdict that merely begins with
    // "frame" would not match.
    const Expected interfaces[] = {
        {"#keyboard#", {"opened:   no, error 5 (", "verdict:  not opened, passed by"}},
        // The headset's path carries "Kopfhörer-Ω": UTF-8 bytes in the file.
        {"Kopfh\xC3\xB6rer-\xCE\xA9",
         {"opened:   yes", "vendor 0B0E, product 0348", "page 000C, usage 0001", "input 3, output 0, feature 0 bytes",
          "verdict:  other vendor"}},
        {"&col01#frame#", {"opened:   no, error 5 (", "verdict:  not opened, passed by"}},
        {"&col02#frame#",
         {"vendor 1FF7, product 0C30, version 0102", "page 000D, usage 0004",
          "verdict:  accepted vendor, other collection"}},
        {"&col03#frame#",
         {"vendor 1FF7, product 0C30, version 0102", "page FF00, usage 0001", "feature 24 bytes", "verdict:  frame\n"}},
    };
    for (const Expected& expected : interfaces) {
        CAPTURE(expected.pathPart);
        // Searching only this interface's block keeps a line printed for another interface from
        // satisfying the check.
        const std::string block = BlockOf(run.out, expected.pathPart);
        REQUIRE(!block.empty());
        for (const std::string& line : expected.lines) {
            CAPTURE(line);
            CHECK(block.find(line) != std::string::npos);
        }
    }
    CHECK(run.out.ends_with("5 interfaces; the frame is interface 5\n"));
    // Listing opens and closes, but sends nothing to the frame.
    CHECK(CountOf(run.record, " send ") == 0);
}

TEST_CASE("list: a product string that would take over the terminal is shown escaped, in valid UTF-8") {
    // ESC ] 0 ; owned BEL ESC [ 2 J, a lone surrogate, and a C1 CSI.
    const Run run =
        RunCli({L"list"}, {{e2e::kDemoProduct, L"001B005D0030003B006F0077006E006500640007001B005B0032004AD800009B"}});
    CHECK(run.exitCode == 0);
    const std::string block = BlockOf(run.out, "&col03#frame#");
    CHECK(block.find("  product:  \\x1b]0;owned\\x07\\x1b[2J\xEF\xBF\xBD\\u009b\n") != std::string::npos);
    // The whole output is held to this, not just the product line: a newline is the one control
    // byte allowed. The cast matters where char is signed, as a UTF-8 byte such as 0xEF would
    // otherwise be negative and fail the comparison with 0x20.
    for (const char byte : run.out) {
        CAPTURE(static_cast<int>(static_cast<unsigned char>(byte)));
        CHECK((byte == '\n' || (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F)));
    }
    const int length = static_cast<int>(run.out.size());
    // With this flag the conversion returns 0 on an ill-formed sequence instead of replacing it;
    // without an output buffer it only measures.
    CHECK(::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, run.out.data(), length, nullptr, 0) > 0);  // valid UTF-8
}

TEST_CASE("info --json: one object whose fields are the information window's decoding of the same bytes") {
    const Run run = RunCli({L"info", L"--json"}, {{e2e::kDemoInfo, kInfoReplyHex}});
    REQUIRE(run.exitCode == 0);
    std::u16string information;
    const std::wstring hex = kInfoReplyHex;
    // Two hex digits make one UTF-16 unit holding one byte of the reply, so the 48 digits give 24
    // units, the first being 0x10.
    for (size_t i = 0; i < hex.size(); i += 2) information += char16_t(std::stoi(hex.substr(i, 2), nullptr, 16));
    const std::optional<DeviceInfoFields> window = DecodeDeviceInfo(information);
    REQUIRE(window);

    const nlohmann::json object = nlohmann::json::parse(run.out);
    REQUIRE(object.is_object());
    CHECK(object.size() == kDeviceInfoFieldCount);
    // The order is part of the test: key i is compared with field i of the decoded information,
    // and fields 7 and 8 are the date and the extra bytes checked after the loop.
    const char* const numberKeys[] = {"cpu_type",   "hardware_type", "xled_sum", "yled_sum",
                                      "xled_begin", "yled_begin",    "firmware"};
    for (size_t i = 0; i < std::size(numberKeys); ++i) {
        CAPTURE(numberKeys[i]);
        // A number written as a JSON string, "7" instead of 7, fails here.
        REQUIRE(object.at(numberKeys[i]).is_number_unsigned());
        CHECK(std::to_string(object.at(numberKeys[i]).get<unsigned>()) == (*window)[i]);
    }
    CHECK(object.at("production_date").get<std::string>() == (*window)[7]);
    CHECK(object.at("extra").get<std::string>() == (*window)[8]);
    // These two values are spelled out so that an error in the decoder, which supplies the other
    // expectations, cannot pass unnoticed: the date bytes 20 24 11 30 read digit by digit, and
    // 0x0140 is 320.
    CHECK(object.at("production_date").get<std::string>() == "2024-11-30");
    CHECK(object.at("xled_sum").get<unsigned>() == 320);
}

TEST_CASE("probe, reset and info, answered and not answered; every command without a frame") {
    struct Case {
        std::vector<std::wstring> arguments;
        std::vector<e2e::EnvironmentVariable> environment;
        int exitCode;
        std::string out;
        size_t sends;  // reports sent, from the demo's record
    };
    // The value is only a file name here; the loop below replaces it with a full path in the
    // case's own folder.
    const std::vector<e2e::EnvironmentVariable> unplugged{{e2e::kDemoControl, L"unplugged.txt"}};
    // An answered command takes one send. Silence and an answer with a wrong last byte both count
    // as no answer: seven sends, then exit 1. Without a frame the exit code is 2 and nothing is
    // sent.
    const Case cases[] = {
        {{L"probe"}, {{e2e::kDemoProbe, L"200"}}, 0, "200\n", 1},
        {{L"probe"}, {{e2e::kDemoProbe, e2e::kSilent}}, 1, "no answer\n", 7},
        {{L"reset"}, {}, 0, "reset acknowledged\n", 1},
        {{L"reset"}, {{e2e::kDemoReset, L"wrong-last-byte"}}, 1, "reset not acknowledged\n", 7},
        {{L"info"}, {{e2e::kDemoInfo, e2e::kSilent}}, 1, "no answer\n", 7},
        {{L"probe"}, unplugged, 2, "", 0},
        {{L"reset"}, unplugged, 2, "", 0},
        {{L"info", L"--json"}, unplugged, 2, "", 0},
        {{L"list"}, unplugged, 2, {}, 0},
        {{L"touches", L"--seconds", L"1"}, unplugged, 2, "", 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.arguments.front());
        CAPTURE(c.exitCode);
        const e2e::ScratchFolder folder;
        std::vector<e2e::EnvironmentVariable> environment = c.environment;
        for (e2e::EnvironmentVariable& variable : environment) {
            if (variable.name == e2e::kDemoControl) {
                const std::filesystem::path control = folder.Path() / variable.value;
                // The temporary stream closes at the end of the statement, so the text is in the
                // file before the program starts.
                std::ofstream(control) << "unplugged\n";
                variable.value = control.wstring();
            }
        }
        const Run run = RunCli(c.arguments, environment);
        CHECK(run.exitCode == c.exitCode);
        if (c.arguments.front() == L"list") {
            // Without the frame `list` still reports on the other interfaces, so its ending and
            // the missing frame verdict are checked in place of the whole text; the `out` of that
            // row is not used.
            CHECK(run.out.ends_with("; no frame\n"));
            CHECK(run.out.find("verdict:  frame") == std::string::npos);
        } else {
            CHECK(run.out == c.out);
        }
        if (c.exitCode == 2 && c.arguments.front() != L"list") CHECK(run.err.starts_with("no frame found"));
        CHECK(CountOf(run.record, " send ") == c.sends);
    }
}

TEST_CASE("touches --json: the simulated frame's facts, then its scans as the demo's script plays them, in order") {
    // The expected scans come from playing the demo's script in this process, so a change to the
    // script changes both sides together.
    const std::vector<TimedScan> scripted = PlayTouchScript(DemoTouchScript());
    const Run run = RunCli({L"touches", L"--json", L"--seconds", L"3"});
    CHECK(run.exitCode == 0);
    CHECK(run.err.empty());
    std::istringstream lines(run.out);
    std::string line;
    REQUIRE(std::getline(lines, line));
    // Output is one JSON object a line: this header first, then one object for each scan.
    const nlohmann::json header = nlohmann::json::parse(line);
    CHECK(header["quenrick_touches"] == 1);
    CHECK(header["vendor_id"] == "1FF7");
    CHECK(header["product_id"] == "0C30");
    CHECK(header["max_contacts"] == 10);
    CHECK(header["max_contacts_from"] == "frame");
    CHECK(header["width_mm"].get<double>() == doctest::Approx(708.0));
    // A round of the script is 2 s: at least one whole round in 3 s, its scans in order.
    size_t heard = 0;
    // The size is tested before a line is read, so scans of the second round stay unread. If the
    // output ends early the loop stops too, and the count after it fails.
    for (; heard < scripted.size() && std::getline(lines, line); ++heard) {
        CAPTURE(heard);
        const nlohmann::json scan = nlohmann::json::parse(line);
        const std::vector<DigitizerContact>& expected = scripted[heard].contacts;
        // Must hold before the loop below indexes the contacts.
        REQUIRE(scan["contacts"].size() == expected.size());
        for (size_t c = 0; c < expected.size(); ++c) {
            CHECK(scan["contacts"][c]["id"] == expected[c].id);
            CHECK(scan["contacts"][c]["tip"] == expected[c].tip);
            CHECK(scan["contacts"][c]["x"] == expected[c].x);
            CHECK(scan["contacts"][c]["y"] == expected[c].y);
        }
    }
    CHECK(heard == scripted.size());
}

TEST_CASE("--trace: each report sent and read on standard error, as the frame saw them") {
    const Run run = RunCli({L"reset", L"--trace"});
    CHECK(run.exitCode == 0);
    CHECK(run.out == "reset acknowledged\n");
    // The match starts at " ms" because the time before it differs from run to run.
    CHECK(run.err.find(" ms  send  8  10 F1 A5 A5 A5 A5 A5 A5\n") != std::string::npos);
    CHECK(run.err.find(" ms  read  8  10 F1 5A 5A 5A 5A 5A 5A\n") != std::string::npos);
    // Two lines in all: one send and one read, with nothing else on standard error.
    CHECK(CountOf(run.err, "\n") == 2);

    // A frame that never answers the probe: seven sends and six reads, all traced.
    const Run silent = RunCli({L"probe", L"--trace"}, {{e2e::kDemoProbe, e2e::kSilent}});
    CHECK(silent.exitCode == 1);
    CHECK(CountOf(silent.err, " send 24 ") == 7);
    CHECK(CountOf(silent.err, " read 24 ") == 6);
}

TEST_CASE("bad input: usage on standard error, exit 64, and no device touched") {
    // Several rows differ from a valid call in one detail: --trace before the command instead of
    // after it, --json given to probe, or --json given twice. Where --trace is present, a command
    // carried out in spite of the bad arguments would show its sends on standard error.
    const std::vector<std::vector<std::wstring>> badInput{
        {},
        {L"calibrate"},
        {L"--trace", L"probe"},
        {L"probe", L"--json", L"--trace"},
        {L"reset", L"--trace", L"now"},
        {L"info", L"--json", L"--json", L"--trace"},
        {L"list", L"--verbose", L"--trace"},
        {L"--help", L"--trace"},
        {L"--version", L"list"},
    };
    for (const std::vector<std::wstring>& arguments : badInput) {
        CAPTURE(arguments.size());
        const Run run = RunCli(arguments);
        CHECK(run.exitCode == 64);
        CHECK(run.out.empty());
        CHECK(run.err.starts_with("usage: quenrick-cli COMMAND [--trace]"));
        CHECK(run.err.find(" ms  send") == std::string::npos);
        CHECK(run.record.empty());  // not even a handle opened
    }
}

TEST_CASE("--help and --version") {
    const Run help = RunCli({L"--help"});
    CHECK(help.exitCode == 0);
    CHECK(help.out.starts_with("usage: quenrick-cli COMMAND [--trace]"));
    const Run version = RunCli({L"--version"});
    CHECK(version.exitCode == 0);
    // The version text is a literal joined in at compile time, so the expectation follows the
    // header.
    CHECK(version.out == "quenrick-cli " QUENRICK_VERSION_TEXT "\n");
}

TEST_CASE("a frame's lock that Windows refuses this program: the error in Windows' words, exit 77, nothing sent") {
    const Run listing = RunCli({L"list"});
    const std::string frameBlock = BlockOf(listing.out, "&col03#frame#");
    // The path is the text after the block's first ": " up to the end of that line. If the
    // separator is missing, find gives npos and adding 2 wraps round to 1, which is why the next
    // line compares with npos + 2.
    const size_t pathStart = frameBlock.find(": ") + 2;
    REQUIRE(pathStart != std::string::npos + 2);
    const std::string path = frameBlock.substr(pathStart, frameBlock.find('\n') - pathStart);
    // The frame's mutex made first by a program that admits no one, as an older version's may.
    PSECURITY_DESCRIPTOR admitsNoOne = nullptr;
    // "D:P" is an access list with no entries, which grants nobody anything; having no list at all
    // would admit everyone.
    REQUIRE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1, &admitsNoOne, nullptr));
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), admitsNoOne, FALSE};
    // Creating the mutex gives this process a working handle whatever the list says, but a later
    // attempt to open it by name is refused. The name must be the one the program derives from the
    // same path; each char is widened to one UTF-16 unit, which suits ASCII paths.
    HANDLE other = ::CreateMutexW(&attributes, FALSE, FrameLockName(std::u16string(path.begin(), path.end())).c_str());
    ::LocalFree(admitsNoOne);
    REQUIRE(other != nullptr);

    // The handle stays open across this run, because a named mutex disappears with its last handle
    // and the program would then create its own.
    const Run refused = RunCli({L"probe"});
    ::CloseHandle(other);
    CHECK(refused.exitCode == 77);
    // The system's own words for error 5, whichever they are ("Access is denied.", Wine's "Access denied.").
    const std::string said = "the frame's lock is refused to this program: error 5 (";
    CHECK(refused.err.starts_with(said + "Access"));
    CHECK(refused.err.ends_with(".)\n"));
    CHECK(refused.out.empty());
    // A refused lock must stop the command before its first report.
    CHECK(CountOf(refused.record, " send ") == 0);
}
