// The touch test's measures on sessions the simulated frame plays from scripted strokes: each fault an
// installer is called out for is found, named where it has a place, and judged against its threshold.
#include "TouchContacts.h"
#include "TouchDigitizer.h"
#include "TouchMeasures.h"
#include "TouchStrokes.h"

#include <cmath>
#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

using namespace touch_digitizer;

// Scripted strokes are played by PlayTouchScript, packed into a session by SessionOf and judged by
// MeasureTouchSession; MeasureCalled then picks the one measure a case is about. The script puts
// in the fault (dead bands, jitter, a ghost, a slow interval), while the session's facts decide
// what the measuring code may know of the frame: its size, its lamps, its scan time. Measures of a
// held finger, a line or ghosts also need a StepMark saying when the step ran; dead lines, contact
// count and report rate do without. Tests of arrival times and changing ids edit the session after
// it is built.
constexpr double kUnitsPerMmX = double(kLogicalMaximum) / kWidthMm;
constexpr double kUnitsPerMmY = double(kLogicalMaximum) / kHeightMm;
// Whole-number division, so with a maximum of 32767 the middle is 16383.
constexpr uint16_t kMiddle = kLogicalMaximum / 2;
constexpr int64_t kBottomLamps = 120;
constexpr int64_t kLeftLamps = 68;
// Slack for floating point. Without jitter the bound would otherwise be exactly 0, and the
// smallest rounding error would break it.
constexpr double kRoundingMm = 1e-9;

// Rounds to the nearest logical unit, about 46 to the mm across and 82 down, so 0.8 mm across
// becomes 37 units. The length has to lie within the frame, since the result is an unsigned 16-bit
// number.
uint16_t XOfMm(double mm) { return static_cast<uint16_t>(std::lround(mm * kUnitsPerMmX)); }
uint16_t YOfMm(double mm) { return static_cast<uint16_t>(std::lround(mm * kUnitsPerMmY)); }

// What the session tells of the frame. Turning a fact off leaves its field unset, which sends the
// measuring code to its fallback.
struct FrameFacts {
    bool physicalExtent = true;
    int64_t declared = kContacts;
    bool scanTime = true;
};

// The session the frame plays for the script: as `touches --json` would have recorded it.
TouchSession SessionOf(const TouchScript& script, std::vector<StepMark> steps = {}, FrameFacts facts = {}) {
    TouchSession session;
    session.frame.vendorId = 0x1FF7;
    session.frame.productId = 0x0C30;
    // Both sources of the contact maximum get the same number, so it does not matter here which of
    // them the measuring code prefers.
    session.frame.contactsByLayout = facts.declared;
    session.frame.declaredMaximum = facts.declared;
    session.frame.xMaximum = kLogicalMaximum;
    session.frame.yMaximum = kLogicalMaximum;
    if (facts.physicalExtent) {
        session.frame.widthMm = kWidthMm;
        session.frame.heightMm = kHeightMm;
    }
    // Nine texts found by position: the third and fourth are the lamp counts, and the fifth is the
    // number of the first bottom lamp, which a case below changes.
    session.deviceInfo =
        DeviceInfoFields{"3",  "1",          std::to_string(kBottomLamps), std::to_string(kLeftLamps), "1", "1",
                         "12", "2024-05-01", "00-00-00-00-00-00"};
    session.steps = std::move(steps);
    for (const TimedScan& played : PlayTouchScript(script)) {
        SessionScan scan{played.timeMs, {}};
        // The scan time comes from the same clock as the arrival time, so the two agree until a
        // test moves one of them.
        if (facts.scanTime) scan.scan.scanTime = int64_t(played.timeMs * kScanTimeUnitsPerMs);
        for (const DigitizerContact& c : played.contacts) scan.scan.contacts.push_back(Contact(c.id, c.tip, c.x, c.y));
        session.scans.push_back(std::move(scan));
    }
    return session;
}

// Finds a measure by the name its threshold has in the table. The reference points into `results`:
// a caller that passes a temporary has to copy the Measure, as several cases below do, or it would
// be left dangling.
const Measure& MeasureCalled(const TouchResults& results, Threshold threshold) {
    for (const Measure& measure : results.measures)
        if (measure.name == EntryOf(threshold).name) return measure;
    // FAIL ends the test case by throwing, so the return after it is not reached; it is there
    // because the function has to return something.
    FAIL("no measure " << EntryOf(threshold).name);
    return results.measures.front();
}

TouchResults Measured(const TouchSession& session, std::optional<SizeMm> screen = std::nullopt) {
    return MeasureTouchSession(session, Thresholds{}, screen);
}

// Lamp `lamp` (from 1) of `lamps` along an axis: the logical values that fall in its band.
DeadBand LampBand(DeadBand::Axis axis, int64_t lamp, int64_t lamps) {
    // A value v belongs to band v * lamps / 32768, rounded down, so a band starts at band * 32768
    // / lamps rounded up and ends just before the next one starts. Lamp 37 of 120 starts at
    // 9830.4, so 9831, and the next at 10103.5, so 10104: the dead band is 9831 to 10103. The last
    // lamp ends at 32767, which still fits 16 bits.
    const int64_t range = int64_t(kLogicalMaximum) + 1;
    const auto firstIn = [&](int64_t band) { return (band * range + lamps - 1) / lamps; };
    return DeadBand{axis, static_cast<uint16_t>(firstIn(lamp - 1)), static_cast<uint16_t>(firstIn(lamp) - 1)};
}

// Across the whole frame and down it, slowly enough that every lamp's band gets a report.
std::vector<Stroke> CoverStrokes() {
    // At a scan every 10 ms, 2000 ms give steps of about 164 units, less than the 273 of a bottom
    // lamp, the 256 of a grid column or the 481 of a left lamp. A faster stroke could jump over a
    // live band and make it look dead. The second stroke starts after the first is lifted, so one
    // finger is down at a time.
    return {Stroke{1, 0, 2000, {{0, kMiddle}, {kLogicalMaximum, kMiddle}}},
            Stroke{2, 2500, 2000, {{kMiddle, 0}, {kMiddle, kLogicalMaximum}}}};
}

std::vector<std::string> Named(const TouchResults& results) {
    return MeasureCalled(results, Threshold::DeadLines).details;
}

}  // namespace

TEST_CASE("a band the strokes crossed without a report is a dead line named by its lamp, and nothing else is") {
    struct Case {
        const char* what;
        std::vector<DeadBand> dead;
        bool deviceInfo;
        std::vector<std::string> named;
    };
    const std::vector<Case> cases = {
        {"a clean frame", {}, true, {}},
        {"a bottom lamp", {LampBand(DeadBand::Axis::X, 37, kBottomLamps)}, true, {"bottom edge, lamp 37 of 120"}},
        {"a left lamp", {LampBand(DeadBand::Axis::Y, 10, kLeftLamps)}, true, {"left edge, lamp 10 of 68"}},
        {"without the information, a fixed grid",
         {LampBand(DeadBand::Axis::X, 50, kFixedGridColumns)},
         false,
         {"X, column 50 of 128"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        TouchSession session = SessionOf(TouchScript{CoverStrokes(), 10, 0, c.dead});
        // With the device information gone the lamp counts are unknown, and a dead line is named
        // by a column of the fixed grid instead.
        if (!c.deviceInfo) session.deviceInfo.reset();
        const TouchResults results = Measured(session);
        // The whole list is compared, so a live band named beside the dead one fails the case too.
        CHECK(Named(results) == c.named);
        CHECK(MeasureCalled(results, Threshold::DeadLines).verdict ==
              (c.named.empty() ? Verdict::Pass : Verdict::Fail));
    }
}

TEST_CASE("the lamps' numbers start at the frame's first lamp") {
    TouchSession session =
        SessionOf(TouchScript{CoverStrokes(), 10, 0, {LampBand(DeadBand::Axis::X, 37, kBottomLamps)}});
    (*session.deviceInfo)[4] = "3";
    // The band is the 37th from the edge and the first lamp is number 3, so its name is 37 + 3 - 1
    // = 39. The total stays 120.
    CHECK(Named(Measured(session)) == std::vector<std::string>{"bottom edge, lamp 39 of 120"});
}

TEST_CASE("a held finger's jitter, in mm, against 0.5 mm") {
    struct Case {
        double jitterMm;
        Verdict verdict;
    };
    for (const Case& c : {Case{0.8, Verdict::Fail}, Case{0.3, Verdict::Pass}, Case{0, Verdict::Pass}}) {
        CAPTURE(c.jitterMm);
        // A path of one point keeps the finger in place, so any movement in the session is the
        // jitter. The Hold step covers the whole stroke; without it jitter would not be measured.
        const TouchScript script{{Stroke{1, 0, 2000, {{kMiddle, kMiddle}}}}, 10, XOfMm(c.jitterMm)};
        const Measure jitter = MeasureCalled(
            Measured(SessionOf(script, {StepMark{StepMark::Kind::Hold, 0, 2000, 1, {}}})), Threshold::JitterMm);
        CHECK(jitter.verdict == c.verdict);
        // A value is required without jitter too: a finger that kept still measures about 0, which
        // is not the same as not measured.
        REQUIRE(jitter.value);
        // Each axis moves by up to the jitter: a point moves by up to its diagonal.
        CHECK(*jitter.value <= c.jitterMm * std::sqrt(2.0) + kRoundingMm);
    }
}

TEST_CASE("a stroke 1.5 mm off its line fails in the centre and passes in the edge band") {
    // Straight from 100 mm to 600 mm across, but for a short stretch moved 1.5 mm aside.
    const auto strokeAt = [](double yMm) {
        std::vector<LogicalPoint> path;
        constexpr int kLegs = 10;
        // Eleven points 24 mm apart, from 100 to 340 mm, then two points 1.5 mm aside at 345 and
        // 355, then eleven more from 360 to 600 mm.
        for (int leg = 0; leg <= kLegs; ++leg) path.push_back({XOfMm(100 + 24.0 * leg), YOfMm(yMm)});
        path.push_back({XOfMm(345), YOfMm(yMm + 1.5)});
        path.push_back({XOfMm(355), YOfMm(yMm + 1.5)});
        for (int leg = 0; leg <= kLegs; ++leg) path.push_back({XOfMm(360 + 24.0 * leg), YOfMm(yMm)});
        return TouchScript{{Stroke{1, 0, 4600, path}}};
    };
    struct Case {
        const char* where;
        double yMm;
        Threshold measured;
        Threshold other;
        Verdict verdict;
    };
    // The same 1.5 mm is judged by the zone the stroke runs in: too much at half the height,
    // allowed 1 mm from the edge.
    const std::vector<Case> cases = {
        {"centre", kHeightMm / 2.0, Threshold::LinearityCentreMm, Threshold::LinearityEdgeMm, Verdict::Fail},
        {"edge band", 1.0, Threshold::LinearityEdgeMm, Threshold::LinearityCentreMm, Verdict::Pass},
    };
    for (const Case& c : cases) {
        CAPTURE(c.where);
        const TouchResults results =
            Measured(SessionOf(strokeAt(c.yMm), {StepMark{StepMark::Kind::Line, 0, 5000, 1, {}}}));
        const Measure& line = MeasureCalled(results, c.measured);
        CHECK(line.verdict == c.verdict);
        REQUIRE(line.value);
        // doctest multiplies epsilon by one plus the larger value, so the room is about 0.15 * (1
        // + 1.5), nearly 0.4 mm to either side.
        CHECK(*line.value == doctest::Approx(1.5).epsilon(0.15));
        // A stroke counts for one zone, and the zone without a stroke must say so rather than
        // pass.
        CHECK(MeasureCalled(results, c.other).verdict == Verdict::NotMeasured);
    }
}

TEST_CASE("a ghost beside two close fingers moving apart is found") {
    // The fingers start 500 units apart on each axis, about 12 mm in all, and end 8500 apart. The
    // ghost, where there is one, is the only contact beyond these two.
    const std::vector<Stroke> apart = {Stroke{1, 0, 500, {{16000, 16000}, {12000, 12000}}},
                                       Stroke{2, 0, 500, {{16500, 16500}, {20500, 20500}}}};
    const std::vector<StepMark> twoFingers = {StepMark{StepMark::Kind::Fingers, 0, 600, 2, {}}};
    struct Case {
        std::optional<uint16_t> ghostDistance;
        double ghosts;
    };
    for (const Case& c : {Case{1000, 1}, Case{std::nullopt, 0}}) {
        CAPTURE(c.ghostDistance.value_or(0));
        const Measure ghosts = MeasureCalled(
            Measured(SessionOf(TouchScript{apart, 10, 0, {}, c.ghostDistance}, twoFingers)), Threshold::Ghosts);
        // An empty optional is not equal to 0, so the case without a ghost needs a count of none,
        // not a missing measure.
        CHECK(ghosts.value == c.ghosts);
        CHECK(ghosts.verdict == (c.ghosts > 0 ? Verdict::Fail : Verdict::Pass));
    }
}

TEST_CASE("the most contacts at once against the declared maximum and the least of 5") {
    struct Case {
        int64_t declared;
        int fingers;
        Verdict verdict;
    };
    // Two limits apply together: 6 fingers fail a frame that declares 10, although 6 is more than
    // 5, and 4 fail a frame that declares 4, because 4 is less than 5.
    for (const Case& c : {Case{10, 6, Verdict::Fail}, Case{10, 10, Verdict::Pass}, Case{4, 4, Verdict::Fail},
                          Case{5, 5, Verdict::Pass}}) {
        CAPTURE(c.declared);
        CAPTURE(c.fingers);
        std::vector<Stroke> fingers;
        // Ids run from 1 and the fingers stand 3000 units apart; the tenth is at 29000, still
        // inside 32767.
        for (int i = 0; i < c.fingers; ++i)
            fingers.push_back(Stroke{uint8_t(i + 1), 0, 500, {{uint16_t(2000 + 3000 * i), kMiddle}}});
        FrameFacts facts;
        facts.declared = c.declared;
        const Measure count =
            MeasureCalled(Measured(SessionOf(TouchScript{fingers}, {}, facts)), Threshold::MinimumContacts);
        CHECK(count.value == c.fingers);
        CHECK(count.verdict == c.verdict);
    }
}

TEST_CASE("the slowest contact's report rate, from the frame's scan time where it has one") {
    struct Case {
        uint64_t intervalMs;
        bool scanTime;
        double hz;
        Verdict verdict;
    };
    // One scan every 25 ms is 1000 / 25 = 40 Hz, every 10 ms 100 Hz. The middle case has no scan
    // time, so its rate can come from the arrival times alone and has to be the same.
    for (const Case& c :
         {Case{25, true, 40, Verdict::Fail}, Case{25, false, 40, Verdict::Fail}, Case{10, true, 100, Verdict::Pass}}) {
        CAPTURE(c.intervalMs);
        CAPTURE(c.scanTime);
        FrameFacts facts;
        facts.scanTime = c.scanTime;
        const TouchScript script{{Stroke{1, 0, 1000, {{1000, 1000}, {9000, 1000}}}}, c.intervalMs};
        const Measure rate = MeasureCalled(Measured(SessionOf(script, {}, facts)), Threshold::ReportRateHz);
        REQUIRE(rate.value);
        CHECK(*rate.value == doctest::Approx(c.hz));
        CHECK(rate.verdict == c.verdict);
    }
}

TEST_CASE("the frame's scan time wins over arrival times that bunch up on the way") {
    TouchSession session = SessionOf(TouchScript{{Stroke{1, 0, 1000, {{1000, 1000}, {9000, 1000}}}}, 10});
    // Delivered in pairs 20 ms apart, though the frame scanned every 10 ms.
    for (size_t i = 0; i < session.scans.size(); ++i) session.scans[i].timeMs = (i / 2) * 20;
    // By arrival the gaps are 0 and 20 ms in turn; by scan time each is 10 ms, hence 100 Hz.
    CHECK(*SlowestReportRateHz(session) == doctest::Approx(100));
}

TEST_CASE("an id that changes while the finger stays down") {
    // Scans without a scan time, so the arrival time is the only clock.
    const auto scanOf = [](uint64_t timeMs, std::vector<TouchContact> contacts) {
        return SessionScan{timeMs, TouchScan{std::nullopt, std::move(contacts)}};
    };
    struct Case {
        const char* what;
        std::vector<SessionScan> scans;
        int64_t changes;
    };
    // A change needs the old id gone without a lift and the new one close by: 10 units is about
    // 0.2 mm, 15000 about 324 mm. A reported lift makes the next contact a new finger, even on the
    // same spot.
    const std::vector<Case> cases = {
        {"a new id where the old one went",
         {scanOf(0, {Contact(1, true, 5000, 5000)}), scanOf(10, {Contact(2, true, 5010, 5000)})},
         1},
        {"a lift, then a new finger there",
         {scanOf(0, {Contact(1, true, 5000, 5000)}), scanOf(10, {Contact(1, false, 5000, 5000)}),
          scanOf(20, {Contact(2, true, 5000, 5000)})},
         0},
        {"a new id far away",
         {scanOf(0, {Contact(1, true, 5000, 5000)}), scanOf(10, {Contact(2, true, 20000, 5000)})},
         0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        // An empty script gives the frame's facts and no strokes; the scans are then put in by
        // hand.
        TouchSession session = SessionOf(TouchScript{});
        session.scans = c.scans;
        CHECK(IdChanges(session, ScaleOf(session.frame, std::nullopt)) == c.changes);
    }
}

TEST_CASE("a frame without physical units is measured in the screen's mm, and says so") {
    FrameFacts facts;
    facts.physicalExtent = false;
    // Jitter of 0.4 mm on the frame's own extent; the screen is twice as wide, so it is 0.8 mm there.
    const TouchScript script{{Stroke{1, 0, 2000, {{kMiddle, kMiddle}}}}, 10, XOfMm(0.4)};
    const TouchSession session = SessionOf(script, {StepMark{StepMark::Kind::Hold, 0, 2000, 1, {}}}, facts);
    struct Case {
        std::optional<SizeMm> screen;
        TouchScale::Source source;
        Verdict verdict;
    };
    // One session is measured twice, and the screen's size alone turns the verdict. Without it
    // there is no way from units to mm, and the result has to be not measured, neither pass nor
    // fail.
    for (const Case& c : {Case{SizeMm{2.0 * kWidthMm, 2.0 * kHeightMm}, TouchScale::Source::Screen, Verdict::Fail},
                          Case{std::nullopt, TouchScale::Source::None, Verdict::NotMeasured}}) {
        const TouchResults results = Measured(session, c.screen);
        CHECK(results.scale.source == c.source);
        CHECK(MeasureCalled(results, Threshold::JitterMm).verdict == c.verdict);
    }
}

TEST_CASE("a plain recording: the measures that need a step are not measured, and do not fail it") {
    // No steps are passed, as when someone just draws on the frame. Nothing then says which
    // strokes were meant as a hold or a line.
    const TouchResults results = Measured(SessionOf(TouchScript{CoverStrokes()}));
    for (Threshold guided :
         {Threshold::JitterMm, Threshold::LinearityCentreMm, Threshold::LinearityEdgeMm, Threshold::Ghosts})
        CHECK(MeasureCalled(results, guided).verdict == Verdict::NotMeasured);
    CHECK(MeasureCalled(results, Threshold::DeadLines).verdict == Verdict::Pass);
}

TEST_CASE("a threshold overridden by name") {
    struct Case {
        const char* assignment;
        bool taken;
    };
    // Jitter of 0.8 mm fails the usual 0.5 but stays under 1.5 even along the diagonal (0.8 * 1.41
    // = 1.13), so the verdict shows which threshold was in force.
    const TouchScript script{{Stroke{1, 0, 2000, {{kMiddle, kMiddle}}}}, 10, XOfMm(0.8)};
    const TouchSession session = SessionOf(script, {StepMark{StepMark::Kind::Hold, 0, 2000, 1, {}}});
    // Refused are a missing equals sign, a missing number, a negative one, text behind the number
    // and an unknown name.
    for (const Case& c : {Case{"jitter=1.5", true}, Case{"jitter", false}, Case{"jitter=", false},
                          Case{"jitter=-1", false}, Case{"jitter=1mm", false}, Case{"wobble=1", false}}) {
        CAPTURE(c.assignment);
        Thresholds thresholds;
        const std::string error = thresholds.Override(c.assignment);
        CHECK(error.empty() == c.taken);
        const Measure jitter =
            MeasureCalled(MeasureTouchSession(session, thresholds, std::nullopt), Threshold::JitterMm);
        // A refused override has to leave the threshold as it was, so the jitter still fails.
        CHECK(jitter.verdict == (c.taken ? Verdict::Pass : Verdict::Fail));
    }
}
