// `quenrick-cli touches` on the simulated frame's digitizer, on a virtual clock: what it prints as text
// and as JSON Lines, how it stops, and what it does when the frame goes or sends garbage.
#include "CliProgram.h"
#include "ExitCodes.h"
#include "SimulatedEnumerator.h"
#include "SimulatedTouchSource.h"
#include "StringSink.h"
#include "VirtualClock.h"

#include <doctest/doctest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two fingers: one put down and lifted in place, one drawn to the right while the other is down.
const TouchScript kTwoFingers{
    .strokes = {Stroke{1, 0, 20, {{16384, 8192}}}, Stroke{2, 10, 20, {{0, 32767}, {32767, 32767}}}}};

// A simulated frame and the system around it, on one virtual clock. The platform's lambdas read
// script, prepare and stop when they are called, so a test may change them after construction and
// before Run, or from a clock event while Run is going. The lambdas hold `this`: an object has to
// stay where it was built, as a copy's lambdas would still reach into the first one. The clock is
// declared before frame and platform because both take it in their initialisers.
struct TouchSystem {
    VirtualClock clock;
    TouchScript script = kTwoFingers;
    std::function<void(SimulatedTouchSource&)> prepare = [](SimulatedTouchSource&) {};
    bool stop = false;
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create(clock.TimeSource());
    CliPlatform platform{
        [] { return HidInterfaceListing{}; },
        [this] {
            // The enumerator is new on each call, but the frame inside it is the shared one, so a
            // test's `frame->Unplug()` acts on the very frame the command is given.
            auto interfaces = std::make_unique<SimulatedEnumerator>(std::make_shared<EnumerationLog>());
            interfaces->AddFrame(frame, "frame");
            return std::unique_ptr<HidEnumerator>(std::move(interfaces));
        },
        clock,
        [this] { return clock.NowMs(); },
        "9.8.7.6",
        {},
        {},
        [this](HidInterface&) {
            // Faults have to be queued before the source is handed over: from then on the caller
            // owns it and the test has no pointer to it.
            auto source = std::make_unique<SimulatedTouchSource>(script, clock);
            prepare(*source);
            return TouchSourceOpening{std::move(source), 0, {}};
        },
        [this] { return stop; },
    };
    StringSink out;
    StringSink err;

    int Run(std::vector<std::string> arguments) { return RunCli(arguments, platform, out, err); }
};

}  // namespace

TEST_CASE("touches: the scripted fingers, scan by scan, as JSON Lines and as text") {
    TouchSystem json;
    CHECK(json.Run({"touches", "--json", "--seconds", "1"}) == kExitSuccess);
    // At 20 ms the second finger is halfway: 32767 / 2 = 16383.5, printed as 16384, which is 16384
    // * 708 / 32767 = 354.01 mm. A lifted finger is listed once more with tip false, at its last
    // place and after the one still down. Scan time counts 100 microseconds, so 10 ms is 100.
    CHECK(json.out.text ==
          "{\"quenrick_touches\": 1, \"vendor_id\": \"1FF7\", \"product_id\": \"0C30\", \"path\": \"simulated frame\", "
          "\"max_contacts\": 10, \"max_contacts_from\": \"frame\", \"x_max\": 32767, \"y_max\": 32767, "
          "\"width_mm\": 708.00, \"height_mm\": 398.00}\n"
          "{\"time_ms\": 0, \"scan_time\": 0, \"count\": 1, \"contacts\": [{\"id\": 1, \"tip\": true, \"x\": 16384, "
          "\"y\": 8192, \"x_mm\": 354.01, \"y_mm\": 99.50}]}\n"
          "{\"time_ms\": 10, \"scan_time\": 100, \"count\": 2, \"contacts\": [{\"id\": 1, \"tip\": true, \"x\": "
          "16384, \"y\": 8192, \"x_mm\": 354.01, \"y_mm\": 99.50}, {\"id\": 2, \"tip\": true, \"x\": 0, \"y\": 32767, "
          "\"x_mm\": 0.00, \"y_mm\": 398.00}]}\n"
          "{\"time_ms\": 20, \"scan_time\": 200, \"count\": 2, \"contacts\": [{\"id\": 2, \"tip\": true, \"x\": "
          "16384, \"y\": 32767, \"x_mm\": 354.01, \"y_mm\": 398.00}, {\"id\": 1, \"tip\": false, \"x\": 16384, "
          "\"y\": 8192, \"x_mm\": 354.01, \"y_mm\": 99.50}]}\n"
          "{\"time_ms\": 30, \"scan_time\": 300, \"count\": 1, \"contacts\": [{\"id\": 2, \"tip\": false, \"x\": "
          "32767, \"y\": 32767, \"x_mm\": 708.00, \"y_mm\": 398.00}]}\n");
    CHECK(json.err.text == "");
    // The last scan comes at 30 ms, yet the command waits out its limit: a whole second of virtual
    // time, with no real waiting.
    CHECK(json.clock.NowMs() == 1000);

    TouchSystem text;
    CHECK(text.Run({"touches", "--seconds", "1"}) == kExitSuccess);
    CHECK(text.out.text == "frame 1FF7:0C30, simulated frame: up to 10 contacts, X 0..32767, Y 0..32767, 708.00 x "
                           "398.00 mm\n"
                           "      0 ms  1 contacts:  1 down (16384, 8192)\n"
                           "     10 ms  2 contacts:  1 down (16384, 8192)  2 down (0, 32767)\n"
                           "     20 ms  2 contacts:  2 down (16384, 32767)  1 up (16384, 8192)\n"
                           "     30 ms  1 contacts:  2 up (32767, 32767)\n");
}

TEST_CASE("touches: how the stream ends, and what it says of garbage on the way") {
    struct Case {
        std::string name;
        std::function<void(TouchSystem&)> arrange;
        int exitCode;
        // Virtual time when the command returns, which shows how soon an ending is noticed.
        uint64_t endMs;
        size_t scans;
        std::string err;
    };
    // A stop asked for at 15 ms takes effect at 20, and the scan due then is not printed; an
    // unplugging at 15 ms ends the run at 15. Either way the scans of 0 and 10 ms remain.
    const std::vector<Case> cases{
        {"the time limit", [](TouchSystem&) {}, kExitSuccess, 2000, 4, ""},
        {"Ctrl+C between two scans", [](TouchSystem& s) { s.clock.At(15, [&s] { s.stop = true; }); }, kExitSuccess, 20,
         2, ""},
        {"the frame unplugged after its second scan",
         [](TouchSystem& s) { s.prepare = [](SimulatedTouchSource& source) { source.UnplugAt(15); }; }, kExitNoAnswer,
         15, 2, "the frame's touch reports stopped: error 19 (No such device)\n"},
        {"a report cut short is dropped, one of another collection passed over; the scans go on",
         [](TouchSystem& s) {
             s.prepare = [](SimulatedTouchSource& source) {
                 source.SendAt(5, {0x01, 0x00, 0x00, 0x00});  // the mouse's
                 // The id is right but a single byte follows it. It arrives at 20 ms, when a
                 // proper scan is due as well, and that scan must still be printed.
                 source.SendAt(20, {touch_digitizer::kReportId, 0x01});
             };
         },
         kExitSuccess, 2000, 4, "touch report: report of 2 bytes, 16 declared: dropped\n"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        TouchSystem system;
        c.arrange(system);
        CHECK(system.Run({"touches", "--json", "--seconds", "2"}) == c.exitCode);
        CHECK(system.clock.NowMs() == c.endMs);
        const size_t lines = static_cast<size_t>(std::count(system.out.text.begin(), system.out.text.end(), '\n'));
        // One header line and then one line for each scan, so counting newlines is enough to count
        // scans.
        CHECK(lines == 1 + c.scans);
        CHECK(system.err.text == c.err);
    }
}

TEST_CASE("touches: no frame, a system without a reader, and a frame without a touch screen, say so") {
    TouchSystem unplugged;
    unplugged.frame->Unplug();
    CHECK(unplugged.Run({"touches"}) == kExitNoFrame);
    CHECK(unplugged.err.text.starts_with("no frame found"));

    TouchSystem none;
    // Calling an empty std::function throws, so the command has to test for one and answer with an
    // exit code.
    none.platform.openTouchSource = {};
    CHECK(none.Run({"touches"}) == kExitNoFrame);
    CHECK(none.err.text.find("not there yet") != std::string::npos);

    TouchSystem refused;
    // A refusal brings its own exit code and message; the command passes both on and adds the
    // newline.
    refused.platform.openTouchSource = [](HidInterface&) {
        return TouchSourceOpening{nullptr, kExitNoFrame, "the frame /dev/hidraw3 has no touch screen collection"};
    };
    CHECK(refused.Run({"touches", "--json"}) == kExitNoFrame);
    // The JSON header needs an opened source, so a refusal leaves the output empty even with
    // --json.
    CHECK(refused.out.text == "");
    CHECK(refused.err.text == "the frame /dev/hidraw3 has no touch screen collection\n");
}
