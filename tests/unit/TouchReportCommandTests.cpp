// `quenrick-cli touch-report` on files kept in memory: the verdicts and the exit code, the record written
// only where nothing is, and each way a session or an option is refused.
#include "CliProgram.h"
#include "ExitCodes.h"
#include "StringSink.h"
#include "TouchContacts.h"
#include "TouchLines.h"

#include <doctest/doctest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

// The code both POSIX and Windows give for a file that does not exist.
constexpr uint32_t kNoSuchFile = 2;
constexpr int64_t kRecordedAt = 1797604601;  // 2026-12-18T14:36:41Z
// Serves as the layout's contacts, the declared maximum and the number of fingers put down, so the
// contacts measure has all it asks for.
constexpr int64_t kDeclared = 10;
constexpr int kScans = 10;

// All the frame's declared fingers down, each scan `intervalMs` after the last.
std::string SessionText(uint64_t intervalMs) {
    // The frame gives its own extent in millimetres, so no screen size is needed to judge this
    // session.
    TouchSourceFacts frame;
    frame.vendorId = 0x1FF7;
    frame.productId = 0x0C30;
    frame.contactsByLayout = kDeclared;
    frame.declaredMaximum = kDeclared;
    frame.xMaximum = 32767;
    frame.yMaximum = 32767;
    frame.widthMm = 708;
    frame.heightMm = 398;
    // The header goes first and the scans follow in order of time, the order in which a session is
    // read.
    std::string text = TouchHeaderJson(frame);
    for (int i = 0; i < kScans; ++i) {
        TouchScan scan;
        // X runs from 3000 to 30000 in steps of 3000, so the ten fingers stay apart and inside the
        // maximum of 32767. Ids start at 1.
        for (int64_t id = 1; id <= kDeclared; ++id) scan.contacts.push_back(Contact(id, true, 3000 * id, 16000));
        text += TouchScanJson(i * intervalMs, scan);
    }
    return text;
}

// Stands in for the disk. `contents` holds both the files a test puts there and the records the
// command writes, so a test can look at them afterwards.
struct Files {
    std::map<std::string, std::string> contents;
    std::map<std::string, SystemError> readErrors;
    std::string tooLarge;  // a file beyond what the command reads

    // The functions returned hold `this`, so the `Files` object must outlive the system made from
    // it and must not be moved meanwhile.
    TouchReportSystem System() {
        return TouchReportSystem{[this](const std::string& path, size_t mostBytes) {
                                     // The set-up refusals are looked at before `contents`, so a
                                     // path listed as unreadable or too large needs no text. Any
                                     // other path must have been put there, as `at` throws on a
                                     // missing one.
                                     if (readErrors.count(path) != 0) return FileRead{std::nullopt, readErrors[path]};
                                     if (path == tooLarge) return FileRead{std::nullopt, {}, true};
                                     const std::string& text = contents.at(path);
                                     // Holds the command to a limit that its own sessions fit in;
                                     // a real reader would refuse a longer file.
                                     REQUIRE(text.size() <= mostBytes);
                                     return FileRead{text, {}};
                                 },
                                 [this](const std::string& path, const std::string& text) {
                                     // `emplace` leaves an existing entry as it was and reports
                                     // false, which gives the create-only behaviour of the write:
                                     // the old text stays and the result says that the file
                                     // exists.
                                     if (!contents.emplace(path, text).second)
                                         return NewFileWrite{{17, "File exists"}, true};
                                     return NewFileWrite{};
                                 },
                                 [] { return kRecordedAt; }};
    }
};

struct Run {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Runs the command through `RunCli`, as the program would, with only the file access, time and
// version it needs filled in. `files` is taken by reference, so what one run writes is there for
// the next.
Run RunReport(Files& files, const std::vector<std::string>& arguments) {
    struct NoClock final : Clock {
        // Returns at once, so no test waits for real time to pass.
        void Pause(unsigned) override {}
    } clock;
    CliPlatform platform{
        .listInterfaces = {}, .openEnumerator = {}, .clock = clock, .sinceStart = {}, .version = "1.4.0.0"};
    platform.touchReport = files.System();
    StringSink out, err;
    const int exitCode = RunCli(arguments, platform, out, err);
    return Run{exitCode, out.text, err.text};
}

}  // namespace

TEST_CASE("touch-report: a verdict per measure, exit 0 when each passes and 1 when one fails") {
    struct Case {
        uint64_t intervalMs;
        int exitCode;
        const char* rateLine;
        const char* overall;
    };
    // Scans 10 ms apart make 1000 / 10 = 100 Hz, above the 60 asked for; 25 ms apart they make 40
    // Hz, below it. All else in the session is the same, so the rate alone decides the exit code.
    for (const Case& c :
         {Case{10, kExitSuccess, "report_rate        100 Hz           at least 60 Hz: pass\n", "overall: pass\n"},
          Case{25, kExitFailed, "report_rate        40 Hz            at least 60 Hz: fail\n", "overall: fail\n"}}) {
        CAPTURE(c.intervalMs);
        Files files;
        files.contents["s.jsonl"] = SessionText(c.intervalMs);
        const Run run = RunReport(files, {"touch-report", "s.jsonl"});
        CHECK(run.exitCode == c.exitCode);
        CHECK(run.err.empty());
        CHECK(run.out.starts_with("frame 1FF7:0C30, millimetres from the frame's own extent\n"));
        CHECK(run.out.find(c.rateLine) != std::string::npos);
        // The session has no hold step to take jitter from. The first case still passes overall,
        // so a measure that was not taken does not count as a failure.
        CHECK(run.out.find("jitter             -                at most 0.5 mm: not measured\n") != std::string::npos);
        CHECK(run.out.ends_with(c.overall));
    }
}

TEST_CASE("touch-report --record: written where nothing is, and never over a file") {
    Files files;
    files.contents["s.jsonl"] = SessionText(10);
    const Run written = RunReport(files, {"touch-report", "s.jsonl", "--record", "r.json"});
    CHECK(written.exitCode == kExitSuccess);
    // `at` throws when no record was written, so a missing file cannot pass for an empty one.
    const nlohmann::json record = nlohmann::json::parse(files.contents.at("r.json"));
    CHECK(record["tool_version"] == "1.4.0.0");
    CHECK(record["recorded_utc"] == "2026-12-18T14:36:41Z");
    CHECK(record["verdict"] == "pass");

    files.contents["kept.json"] = "the installer's own";
    // The session itself is good and passes above, so the file already there is the only reason
    // for the refusal.
    const Run refused = RunReport(files, {"touch-report", "s.jsonl", "--record", "kept.json"});
    CHECK(refused.exitCode == kExitUsage);
    // The verdicts are held back too: a run that cannot write its record prints no report that
    // could be taken for a complete one.
    CHECK(refused.out.empty());
    CHECK(refused.err == "touch-report: kept.json is there already; a record never replaces a file\n");
    CHECK(files.contents.at("kept.json") == "the installer's own");
}

TEST_CASE("touch-report refuses what it cannot judge, saying why") {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    };
    // The threshold cases name a good session, so only the option can be at fault. The three
    // others differ in the file: unreadable, too large, and read but not a session, which has an
    // exit code of its own.
    const std::vector<Case> cases = {
        {{"touch-report", "s.jsonl", "--threshold", "wobble=1"},
         kExitUsage,
         "touch-report: no threshold is called wobble (there are linearity_centre, linearity_edge, edge_band, "
         "jitter, contacts, ghosts, report_rate, dead_lines, id_changes)\n"},
        {{"touch-report", "s.jsonl", "--threshold", "jitter=much"},
         kExitUsage,
         "touch-report: the threshold jitter takes a number of mm from 0: much\n"},
        {{"touch-report", "gone.jsonl"}, kExitNoInput, "touch-report: gone.jsonl: No such file or directory\n"},
        {{"touch-report", "huge.jsonl"}, kExitNoInput, "touch-report: huge.jsonl: larger than any session\n"},
        {{"touch-report", "garbage.jsonl"}, kExitBadSession, "touch-report: garbage.jsonl: line 1: not JSON\n"},
    };
    for (const Case& c : cases) {
        // The last argument is what sets each case apart, so it names the case when a check fails.
        CAPTURE(c.arguments.back());
        Files files;
        files.contents["s.jsonl"] = SessionText(10);
        files.tooLarge = "huge.jsonl";
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // E would become part of it.
        files.contents["garbage.jsonl"] = "\x7f"
                                          "ELF";
        files.readErrors["gone.jsonl"] = SystemError(kNoSuchFile, "No such file or directory");
        const Run run = RunReport(files, c.arguments);
        CHECK(run.exitCode == c.exitCode);
        CHECK(run.err == c.err);
        // The reason goes to the error output alone, so a program reading the normal output gets
        // nothing to misread.
        CHECK(run.out.empty());
    }
}
