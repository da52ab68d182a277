// The simulated frame's digitizer and its scripted strokes: what the frame reports, read back through
// the tool's own touch core, and each fault a script can ask for.
#include "FrameReportDescriptor.h"
#include "TouchDigitizer.h"
#include "TouchLayout.h"
#include "TouchScans.h"
#include "TouchStrokes.h"

#include <cstdlib>
#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

using namespace touch_digitizer;

// Plays scripted strokes into timed scans and checks them in two ways: encoded as the frame's
// reports and decoded again by the touch core, or compared directly as text. Show turns contacts
// and scans into strings, so one comparison covers time, order, id, tip and position, and a
// failure prints both sides. In the round trip the layout parsed from the frame's own descriptor
// drives the reader, so parsing has to succeed before a report is read. One reader takes all
// reports in the order played, since a scan may be spread over several of them.
std::string Show(const std::vector<DigitizerContact>& contacts) {
    std::string text;
    for (const DigitizerContact& c : contacts)
        text += " " + std::to_string(c.id) + (c.tip ? "+" : "-") + "(" + std::to_string(c.x) + "," +
                std::to_string(c.y) + ")";
    return text;
}

// "<time>: <id><+ down, - up>(x,y) ..." a line per scan.
std::string Show(const std::vector<TimedScan>& scans) {
    // No scans give an empty string, while a scan without contacts would still give a line with
    // its time. An expected "" therefore means that nothing at all was played.
    std::string text;
    for (const TimedScan& scan : scans) text += std::to_string(scan.timeMs) + ":" + Show(scan.contacts) + "\n";
    return text;
}

// The values are the id, the start and the duration in milliseconds, and the path. Halfway, at 10
// ms, the finger is at x = 2000.
const Stroke kAcross{1, 0, 20, {{1000, 5000}, {3000, 5000}}};  // 100 logical units a millisecond
// A path of one point is a finger that stands still. It lands at 10 ms and lifts at 20 ms, in the
// same scan as kAcross.
const Stroke kBelow{2, 10, 10, {{1000, 6000}}};

}  // namespace

TEST_CASE("the frame's digitizer read back by the touch core: layout, maximum, and every scripted scan") {
    const TouchDescriptor parsed = ParseTouchDescriptor(FrameReportDescriptor());
    REQUIRE_MESSAGE(parsed.layout, parsed.error);
    const TouchLayout& layout = *parsed.layout;
    CHECK(layout.reportId == kReportId);
    CHECK(layout.contacts.size() == kContactsPerReport);
    // A missing length reads as 0 and fails the comparison.
    CHECK(layout.contacts[0].x.extentMm.value_or(0) == doctest::Approx(kWidthMm));
    CHECK(layout.contacts[1].y.extentMm.value_or(0) == doctest::Approx(kHeightMm));
    REQUIRE(layout.scanTime);
    REQUIRE(layout.contactCountMaximum);
    const std::vector<uint8_t> maximum = ContactCountMaximumReport();
    CHECK(layout.contactCountMaximum->reportId == maximum[0]);
    CHECK(layout.contactCountMaximum->reportLength == maximum.size());
    // The first byte is the report id, and the field is read from the bytes after it. The report
    // length checked above does count the id.
    CHECK(layout.contactCountMaximum->field.Read(std::span(maximum).subspan(1)) == kContacts);

    // Three fingers need two hybrid reports; eleven are cut to the ten declared.
    TouchScript script;
    // Fingers 1 to 3 stand from 0 to 20 ms and 4 to 11 from 20 to 40 ms, so at 20 ms three lifts
    // and eight landings meet in one scan of eleven.
    for (uint8_t id = 1; id <= 11; ++id)
        script.strokes.push_back(Stroke{id, id <= 3 ? 0u : 20u, 20, {{uint16_t(id * 100), uint16_t(id * 200)}}});
    TouchReportReader reader(layout);
    // The layout tells only where the maximum is reported; its value is given to the assembler
    // here, before the first report.
    reader.Assembler().SetDeclaredMaximum(kContacts);
    for (const TimedScan& played : PlayTouchScript(script)) {
        CAPTURE(played.timeMs);
        std::vector<DigitizerContact> expected = played.contacts;
        if (expected.size() > kContacts) expected.resize(kContacts);
        const std::vector<std::vector<uint8_t>> reports = DigitizerReports(played.contacts, played.timeMs);
        // The division rounds up: at two contacts a report, three contacts need (3 + 1) / 2 = 2
        // reports and ten need 11 / 2 = 5.
        CHECK(reports.size() == (expected.size() + kContactsPerReport - 1) / kContactsPerReport);
        std::vector<DigitizerContact> seen;
        for (const std::vector<uint8_t>& report : reports) {
            const TouchReportOutcome outcome = reader.Take(report);
            CHECK(outcome.diagnostic == "");
            // A report that does not complete a scan yields none; the contacts arrive with the
            // report that does.
            if (!outcome.scan) continue;
            CHECK(outcome.scan->scanTime == int64_t(played.timeMs * kScanTimeUnitsPerMs));
            for (const TouchContact& c : outcome.scan->contacts)
                seen.push_back(DigitizerContact{uint8_t(c.id), c.tip, uint16_t(c.x), uint16_t(c.y)});
        }
        CHECK(Show(seen) == Show(expected));
    }
}

TEST_CASE("scripted strokes: paths, lifts, a slow rate, a dead band and a ghost") {
    struct Case {
        std::string name;
        TouchScript script;
        std::string scans;
    };
    // At 15 ms a scan, kAcross is at 1000 + 15 x 100 = 2500 in the second one, and its end at 20
    // ms shows only at 30. In the X band, the scans at 5 and 10 ms would give 1500 and 2000, both
    // inside 1200 to 2200, so they are left out without a lift. The ghost has id 0: the fingers
    // are 200 by 300 units apart at 0 ms, within 500, but 200 by 700 at 10 ms, so it lifts where
    // it stood.
    const std::vector<Case> cases{
        {"two fingers: one moving along its path, one put down later; each lifts at its end",
         {.strokes = {kAcross, kBelow}},
         "0: 1+(1000,5000)\n"
         "10: 1+(2000,5000) 2+(1000,6000)\n"
         "20: 1-(3000,5000) 2-(1000,6000)\n"},
        {"a slow frame reports the same stroke less often",
         {.strokes = {kAcross}, .scanIntervalMs = 15},
         "0: 1+(1000,5000)\n"
         "15: 1+(2500,5000)\n"
         "30: 1-(3000,5000)\n"},
        {"a dead band across X: nothing reported inside it, the finger back beyond it",
         {.strokes = {kAcross}, .scanIntervalMs = 5, .deadBands = {{DeadBand::Axis::X, 1200, 2200}}},
         "0: 1+(1000,5000)\n"
         "15: 1+(2500,5000)\n"
         "20: 1-(3000,5000)\n"},
        {"a dead band across Y hides a stroke entirely",
         {.strokes = {kBelow}, .deadBands = {{DeadBand::Axis::Y, 5500, 6500}}},
         ""},
        {"two close fingers make a ghost at one's X and the other's Y, which lifts as they part",
         {.strokes = {Stroke{3, 0, 20, {{1000, 1000}, {1000, 3000}}}, Stroke{4, 0, 30, {{1200, 1300}}}},
          .ghostDistance = 500},
         "0: 3+(1000,1000) 4+(1200,1300) 0+(1000,1300)\n"
         "10: 3+(1000,2000) 4+(1200,1300) 0-(1000,1300)\n"
         "20: 4+(1200,1300) 3-(1000,3000)\n"
         "30: 4-(1200,1300)\n"},
        {"an id reused by a later stroke after its lift",
         {.strokes = {Stroke{1, 0, 10, {{100, 100}}}, Stroke{1, 20, 10, {{900, 900}}}}},
         "0: 1+(100,100)\n"
         "10: 1-(100,100)\n"
         "20: 1+(900,900)\n"
         "30: 1-(900,900)\n"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(Show(PlayTouchScript(c.script)) == c.scans);
    }
}

TEST_CASE("jitter moves every coordinate by no more than asked, and does move them") {
    const TouchScript steady{.strokes = {Stroke{1, 0, 200, {{100, 32700}, {20000, 32700}}}}};
    // Only the jitter differs, so the two runs can be compared scan by scan.
    TouchScript noisy = steady;
    noisy.jitter = 40;
    const std::vector<TimedScan> still = PlayTouchScript(steady);
    const std::vector<TimedScan> shaken = PlayTouchScript(noisy);
    REQUIRE(still.size() == shaken.size());
    // Noise may leave a single coordinate where it was, so one change anywhere in the run is
    // enough.
    bool moved = false;
    for (size_t i = 0; i < still.size(); ++i) {
        const DigitizerContact& a = still[i].contacts.at(0);
        const DigitizerContact& b = shaken[i].contacts.at(0);
        CHECK(std::abs(a.x - b.x) <= noisy.jitter);
        CHECK(std::abs(a.y - b.y) <= noisy.jitter);
        CHECK(b.y <= kLogicalMaximum);
        moved = moved || a.x != b.x || a.y != b.y;
    }
    CHECK(moved);
    CHECK(Show(PlayTouchScript(noisy)) == Show(shaken));  // the same noise every time
}
