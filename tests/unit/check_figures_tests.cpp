// The touch-accuracy check's decisions: where its five targets stand, which touches it takes, and the
// offsets, distances, millimetres and verdict it reports, as text and as JSON.
#include "CheckJson.h"
#include "CheckReport.h"
#include "TouchCheck.h"

#include <cmath>
#include <doctest/doctest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

// 0.5 mm a pixel on both axes. Targets at (100, 80), (900, 80), (900, 720), (100, 720), (500, 400); a
// touch farther than 200 px is a misclick; the verdict is Good up to 12.81 px (1 % of the diagonal).
constexpr CheckScreen kScreen{1000, 800, 500, 400};
// A length of 0 stands for unknown. The pixels match kScreen's, so the pixel figures and the
// verdict have to come out the same.
constexpr CheckScreen kSizeUnknown{1000, 800, 0, 0};
// One unknown length is enough to withhold every figure in millimetres, even though the width
// alone could be converted.
constexpr CheckScreen kHeightUnknown{1000, 800, 500, 0};
// 600 x 800 px: the diagonal is 1000 px, so the verdict is Good up to exactly 10 px.
constexpr CheckScreen kPortrait{600, 800, 300, 400};
// Pixels taller than wide: 0.5 mm a pixel across, 0.75 mm down.
constexpr CheckScreen kTallPixels{1000, 800, 500, 600};

// Whole pixels from the target; a positive dx is to the right and a positive dy is down.
struct Offset {
    int dx;
    int dy;
};

// The touches and misclicks run in parallel, one entry a touch, while the offsets and distances
// have one entry a target. A case with misclicks therefore has more than five touches but still
// five offsets.
struct TouchSetCase {
    std::string name;
    CheckScreen screen;
    // Each touch lands this far from the target on screen at the time.
    std::vector<Offset> touches;
    // Whether each touch was taken for a misclick.
    std::vector<bool> misclicks;
    // For the five targets, once the check is finished.
    std::vector<Offset> offsets;
    std::vector<double> distancesPx;
    std::vector<double> distancesMm;  // empty: the size is unknown
    // The largest and the mean cover the five touches that were taken; misclicks do not count.
    // After one misclick, a touch at (2, 1) and four perfect ones give a largest of 2.24 and a
    // mean of 2.24 / 5 = 0.45.
    double largestPx;
    double meanPx;
    // Decided by the largest distance, not the mean: one touch 13 px off fails against 12.81
    // although the mean is 2.6.
    bool good;
};

// These two have to stay above kTouchSets, which copies their values while it is being initialised
// in order of definition.
const double kShiftPx = std::hypot(7, -3);      // 7.62
const double kShiftMm = std::hypot(3.5, -1.5);  // 3.81

// The parentheses matter: with braces, the vector of doubles would hold two elements, the count
// and the value.
std::vector<double> Five(double value) { return std::vector<double>(kCheckTargetCount, value); }
std::vector<Offset> Five(Offset value) { return std::vector<Offset>(kCheckTargetCount, value); }

// A touch is a misclick when it is farther from the current target than a quarter of the shorter
// side, 800 / 4 = 200 px. So (-200, 0) is taken and (201, 0) is not; (141, 142) is 200.1 px away
// and just misses, and (-150, -150) is 212.1. On the portrait screen (6, -8) is 10 px, exactly the
// limit. With tall pixels, 8 px down is 8 x 0.75 = 6 mm and 6 px across is 6 x 0.5 = 3 mm, while
// the mean stays in pixels: (8 + 6) / 5 = 2.8.
const std::vector<TouchSetCase> kTouchSets{
    {"perfect", kScreen, Five(Offset{0, 0}), std::vector<bool>(5, false), Five(Offset{0, 0}), Five(0.0), Five(0.0), 0.0,
     0.0, true},
    {"all shifted by (+7, -3)", kScreen, Five(Offset{7, -3}), std::vector<bool>(5, false), Five(Offset{7, -3}),
     Five(kShiftPx), Five(kShiftMm), kShiftPx, kShiftPx, true},
    {"one misclick then a good touch: the misclick is ignored and target 1 stays",
     kScreen,
     {{-150, -150}, {2, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
     {true, false, false, false, false, false},
     {{2, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
     {std::sqrt(5.0), 0, 0, 0, 0},
     {std::sqrt(1.25), 0, 0, 0, 0},
     std::sqrt(5.0),
     std::sqrt(5.0) / 5,
     true},
    {"a monitor of unknown size: pixels only",
     kSizeUnknown,
     Five(Offset{7, -3}),
     std::vector<bool>(5, false),
     Five(Offset{7, -3}),
     Five(kShiftPx),
     {},
     kShiftPx,
     kShiftPx,
     true},
    {"a monitor that reports its width but not its height: pixels only",
     kHeightUnknown,
     Five(Offset{7, -3}),
     std::vector<bool>(5, false),
     Five(Offset{7, -3}),
     Five(kShiftPx),
     {},
     kShiftPx,
     kShiftPx,
     true},
    {"exactly a quarter of the shorter side away is still taken, and fails the check",
     kScreen,
     {{0, 0}, {-200, 0}, {0, 0}, {0, 0}, {0, 0}},
     std::vector<bool>(5, false),
     {{0, 0}, {-200, 0}, {0, 0}, {0, 0}, {0, 0}},
     {0, 200, 0, 0, 0},
     {0, 100, 0, 0, 0},
     200.0,
     40.0,
     false},
    {"misclicks at every target, each followed by a touch 12 px off: within 1 % of the diagonal",
     kScreen,
     {{201, 0}, {12, 0}, {0, -201}, {0, 12}, {-150, 150}, {-12, 0}, {0, 300}, {0, -12}, {141, 142}, {12, 0}},
     {true, false, true, false, true, false, true, false, true, false},
     {{12, 0}, {0, 12}, {-12, 0}, {0, -12}, {12, 0}},
     Five(12.0),
     Five(6.0),
     12.0,
     12.0,
     true},
    {"one touch exactly 1 % of the diagonal off: still Good",
     kPortrait,
     {{0, 0}, {6, -8}, {0, 0}, {0, 0}, {0, 0}},
     std::vector<bool>(5, false),
     {{0, 0}, {6, -8}, {0, 0}, {0, 0}, {0, 0}},
     {0, 10, 0, 0, 0},
     {0, 5, 0, 0, 0},
     10.0,
     2.0,
     true},
    {"pixels taller than wide: each axis in its own millimetres",
     kTallPixels,
     {{0, 8}, {6, 0}, {0, 0}, {0, 0}, {0, 0}},
     std::vector<bool>(5, false),
     {{0, 8}, {6, 0}, {0, 0}, {0, 0}, {0, 0}},
     {8, 6, 0, 0, 0},
     {6, 3, 0, 0, 0},
     8.0,
     2.8,
     true},
    {"one touch 13 px off: past 1 % of the diagonal",
     kScreen,
     {{0, 0}, {0, 0}, {13, 0}, {0, 0}, {0, 0}},
     std::vector<bool>(5, false),
     {{0, 0}, {0, 0}, {13, 0}, {0, 0}, {0, 0}},
     {0, 0, 13, 0, 0},
     {0, 0, 6.5, 0, 0},
     13.0,
     2.6,
     false},
};

}  // namespace

TEST_CASE("check targets: the four calibration points in their order, then the centre") {
    for (int target = 1; target <= 4; ++target) {
        CAPTURE(target);
        const std::optional<TargetCentre> calibration = TargetCentreFor(target, 1024, 768);
        const std::optional<TargetCentre> check = CheckTargetCentre(target, 1024, 768);
        REQUIRE(check.has_value());
        // Compared exactly: the check has to stand on the calibration's own points, without
        // rounding them.
        CHECK(check->x == calibration->x);
        CHECK(check->y == calibration->y);
    }
    // The number after the fourth point ends the calibration, but here it is the centre of the
    // screen, half of each side.
    const std::optional<TargetCentre> centre = CheckTargetCentre(kCentreTarget, 1024, 768);
    REQUIRE(centre.has_value());
    CHECK(centre->x == 512.0f);
    CHECK(centre->y == 384.0f);
    for (const int outside : {0, 6, -1}) CHECK_FALSE(CheckTargetCentre(outside, 1024, 768).has_value());

    // Touches are measured from the pixel that holds the drawn centre (102.4, 76.8) and so on.
    struct PixelCase {
        int target;
        int x;
        int y;
    };
    // Each coordinate goes to the nearest whole number: 102.4 gives 102, 76.8 gives 77, 921.6
    // gives 922 and 691.2 gives 691.
    for (const PixelCase& c : {PixelCase{1, 102, 77}, PixelCase{2, 922, 77}, PixelCase{3, 922, 691},
                               PixelCase{4, 102, 691}, PixelCase{5, 512, 384}}) {
        CAPTURE(c.target);
        const PixelPoint pixel = CheckTargetPixel(c.target, 1024, 768);
        CHECK(pixel.x == c.x);
        CHECK(pixel.y == c.y);
    }
}

TEST_CASE("touch sets: misclick decisions, offsets, distances, millimetres and the verdict") {
    for (const TouchSetCase& c : kTouchSets) {
        CAPTURE(c.name);
        TouchCheck check(c.screen);
        // Keeps the index into the misclicks below within range.
        REQUIRE(c.touches.size() == c.misclicks.size());
        for (size_t i = 0; i < c.touches.size(); ++i) {
            CAPTURE(i);
            // Stops a case that lists more touches than the check needs.
            REQUIRE_FALSE(check.Finished());
            // Read before the touch, because a touch that is taken moves the check on to the next
            // target.
            const int target = check.CurrentTarget();
            // Starting from the same pixel the check measures from makes the offsets come back as
            // the exact whole numbers of the table.
            const PixelPoint at = CheckTargetPixel(target, c.screen.widthPx, c.screen.heightPx);
            const TouchCheck::Outcome outcome = check.Touch({at.x + c.touches[i].dx, at.y + c.touches[i].dy});
            CHECK((outcome == TouchCheck::Outcome::Misclick) == c.misclicks[i]);
            // A misclick leaves the same target up. After the fifth touch is taken the number is
            // 6, one past the last target.
            CHECK(check.CurrentTarget() == (c.misclicks[i] ? target : target + 1));
        }
        // Catches a case with too few touches, before the figures are read.
        REQUIRE(check.Finished());

        const CheckFigures figures = check.Figures();
        REQUIRE(figures.touches.size() == static_cast<size_t>(kCheckTargetCount));
        for (size_t i = 0; i < figures.touches.size(); ++i) {
            CAPTURE(i);
            const TouchOffset& touch = figures.touches[i];
            CHECK(touch.dx == c.offsets[i].dx);
            CHECK(touch.dy == c.offsets[i].dy);
            CHECK(touch.distancePx == doctest::Approx(c.distancesPx[i]));
            // Millimetres have to be there for every target or for none. The next condition tests
            // both sides, so a mismatch fails here without reading from an empty list.
            CHECK(touch.distanceMm.has_value() == !c.distancesMm.empty());
            if (touch.distanceMm && !c.distancesMm.empty())
                CHECK(*touch.distanceMm == doctest::Approx(c.distancesMm[i]));
        }
        CHECK(figures.largestPx == doctest::Approx(c.largestPx));
        CHECK(figures.meanPx == doctest::Approx(c.meanPx));
        // Only their presence is checked here; the values are checked through the report and the
        // JSON below.
        CHECK(figures.largestMm.has_value() == !c.distancesMm.empty());
        CHECK(figures.meanMm.has_value() == !c.distancesMm.empty());
        CHECK(figures.good == c.good);
    }
}

TEST_CASE("once the fifth target is touched, further touches change nothing") {
    TouchCheck check(kScreen);
    for (int target = 1; target <= kCheckTargetCount; ++target) {
        const PixelPoint at = CheckTargetPixel(target, kScreen.widthPx, kScreen.heightPx);
        // The fifth touch itself answers Finished; the four before it answer Taken.
        const TouchCheck::Outcome expected =
            target == kCheckTargetCount ? TouchCheck::Outcome::Finished : TouchCheck::Outcome::Taken;
        CHECK(check.Touch(at) == expected);
    }
    // The corner is about 640 px from the centre target, far enough for a misclick, so a finished
    // check has to answer before it judges the distance.
    CHECK(check.Touch({0, 0}) == TouchCheck::Outcome::Finished);
    CHECK(check.Landings().size() == static_cast<size_t>(kCheckTargetCount));
}

TEST_CASE("the report a user copies: one line per target, the summary, the screen and the verdict") {
    // The same shift is applied at all five targets, and the lines are a selection from the
    // report, not the whole of it.
    struct ReportCase {
        std::string name;
        CheckScreen screen;
        Offset shift;
        BuiltInLanguage language;
        std::vector<std::wstring> lines;  // each must appear, as a whole line
    };
    // The diagonal is the root of 1000² + 800², 1280.6 px, so the limit shows as 12.8. A shift of
    // (7, -3) is 7.62 px and shows as 7.6; 40 px is past the limit, and at 0.5 mm a pixel it is
    // 20.0 mm.
    const std::vector<ReportCase> cases{
        {"English, size known",
         kScreen,
         {7, -3},
         BuiltInLanguage::English(),
         {L"Target 1 at (100, 80): dx = 7 px, dy = -3 px, distance 7.6 px = 3.8 mm",
          L"Target 5 at (500, 400): dx = 7 px, dy = -3 px, distance 7.6 px = 3.8 mm",
          L"Largest distance: 7.6 px = 3.8 mm", L"Mean distance: 7.6 px = 3.8 mm",
          L"Screen: 1000 x 800 px, 500 x 400 mm", L"Good within 12.8 px (1 % of the screen's diagonal)",
          L"Verdict: Good"}},
        {"English, size unknown, 40 px off",
         kSizeUnknown,
         {40, 0},
         BuiltInLanguage::English(),
         {L"Target 3 at (900, 720): dx = 40 px, dy = 0 px, distance 40.0 px (size unknown)",
          L"Largest distance: 40.0 px (size unknown)", L"Screen: 1000 x 800 px (size unknown)",
          L"Verdict: Calibrate again"}},
        {"Chinese",
         kScreen,
         {40, 0},
         BuiltInLanguage::Chinese(),
         {L"目标 2 (900, 80): dx = 40 像素, dy = 0 像素, 距离 40.0 像素 = 20.0 毫米", L"结论: 请重新校准"}},
    };
    for (const ReportCase& c : cases) {
        CAPTURE(c.name);
        TouchCheck check(c.screen);
        for (int target = 1; target <= kCheckTargetCount; ++target) {
            const PixelPoint at = CheckTargetPixel(target, c.screen.widthPx, c.screen.heightPx);
            check.Touch({at.x + c.shift.dx, at.y + c.shift.dy});
        }
        // The line break put in front lets the first line of the report be found as a whole line,
        // like the others.
        const std::wstring report = L"\r\n" + FormatCheckReport(check.Figures(), c.screen, c.language);
        for (const std::wstring& line : c.lines) {
            // Cuts each wide character to a char for the failure message only; the search below
            // uses the wide text.
            CAPTURE(std::string(line.begin(), line.end()));
            CHECK(report.find(L"\r\n" + line + L"\r\n") != std::wstring::npos);
        }
    }
}

namespace {

// Touches every target with the same shift and returns the finished figures. The shift has to stay
// within a quarter of the screen's shorter side: a larger one would be a misclick at target 1, and
// the check would not move on.
CheckFigures FiguresShiftedBy(const CheckScreen& screen, Offset shift) {
    TouchCheck check(screen);
    for (int target = 1; target <= kCheckTargetCount; ++target) {
        const PixelPoint at = CheckTargetPixel(target, screen.widthPx, screen.heightPx);
        check.Touch({at.x + shift.dx, at.y + shift.dy});
    }
    return check.Figures();
}

}  // namespace

TEST_CASE("the JSON a script reads: every target's figures, the summary, null millimetres when unknown") {
    const nlohmann::json known = nlohmann::json::parse(FormatCheckJson(FiguresShiftedBy(kScreen, {7, -3}), kScreen));
    CHECK(known["screen"]["width_px"] == 1000);
    CHECK(known["screen"]["height_mm"] == 400);
    REQUIRE(known["targets"].size() == static_cast<size_t>(kCheckTargetCount));
    const nlohmann::json& fifth = known["targets"][4];
    CHECK(fifth["target"] == 5);
    // The position is the target's, not the touch's, which landed at (507, 397).
    CHECK(fifth["x"] == 500);
    CHECK(fifth["y"] == 400);
    CHECK(fifth["dx"] == 7);
    CHECK(fifth["dy"] == -3);
    // The tolerance lets a figure rounded to two decimals pass, 7.62 for 7.616, but not one
    // rounded to a single decimal, 7.6.
    CHECK(fifth["distance_px"].get<double>() == doctest::Approx(kShiftPx).epsilon(0.001));
    CHECK(fifth["distance_mm"].get<double>() == doctest::Approx(kShiftMm).epsilon(0.001));
    CHECK(known["largest_mm"].get<double>() == doctest::Approx(kShiftMm).epsilon(0.001));
    CHECK(known["good_limit_px"].get<double>() == doctest::Approx(12.81).epsilon(0.001));
    CHECK(known["verdict"] == "good");

    const nlohmann::json unknown =
        nlohmann::json::parse(FormatCheckJson(FiguresShiftedBy(kSizeUnknown, {40, 0}), kSizeUnknown));
    // An unknown length is written as null, not as the 0 the screen holds, so a script cannot take
    // it for a measurement.
    CHECK(unknown["screen"]["width_mm"].is_null());
    CHECK(unknown["targets"][0]["distance_mm"].is_null());
    CHECK(unknown["mean_mm"].is_null());
    CHECK(unknown["largest_px"].get<double>() == doctest::Approx(40.0));
    // The pixel figures and the verdict do not need the physical size: 40 px is past the limit of
    // 12.81.
    CHECK(unknown["verdict"] == "calibrate again");
}
