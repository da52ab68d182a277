// The picture of the check's result: the monitor's outline to scale in the dialog's box, the targets and
// the magnified touches where they belong, the factor chosen so that everything stays in the box, and
// the sizes growing with the box as the dialog grows with the DPI.
#include "BuiltInLanguage.h"
#include "CheckPicture.h"
#include "CheckReport.h"
#include "TouchCheck.h"

#include <cmath>
#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

// Targets at (102, 77), (922, 77), (922, 691), (102, 691), (512, 384); "Good" up to 12.8 px.
constexpr CheckScreen kLandscape{1024, 768, 271, 203};
// In a box of 400 x 200 the margin is 20 px and the scale 160 / 768: the outline is 213 x 160 at (93, 20).
constexpr int kBoxWidth = 400;
constexpr int kBoxHeight = 200;

struct Offset {
    int dx;
    int dy;
};

// The figures of a check whose every touch landed `offsets[i]` from target i + 1, through the check itself.
CheckFigures FiguresOf(const CheckScreen& screen, const std::vector<Offset>& offsets) {
    TouchCheck check(screen);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const PixelPoint target = CheckTargetPixel(static_cast<int>(i) + 1, screen.widthPx, screen.heightPx);
        REQUIRE(check.Touch(PixelPoint{target.x + offsets[i].dx, target.y + offsets[i].dy}) !=
                TouchCheck::Outcome::Misclick);
    }
    return check.Figures();
}

std::vector<Offset> Five(Offset offset) { return std::vector<Offset>(kCheckTargetCount, offset); }

}  // namespace

TEST_CASE("the monitor's outline keeps its proportions, as large as the box allows, centred") {
    struct OutlineCase {
        const char* name;
        CheckScreen screen;
        int boxWidth;
        int boxHeight;
        PictureRect outline;
    };
    // A tenth of the box's shorter side is kept free on every side.
    const std::vector<OutlineCase> cases{
        {"landscape 4:3, held by the box's height", kLandscape, 400, 200, {93, 20, 306, 180}},
        {"portrait 3:4", {768, 1024, 0, 0}, 400, 200, {140, 20, 260, 180}},
        {"16:9", {1920, 1080, 0, 0}, 400, 200, {58, 20, 342, 180}},
        {"held by the box's width", kLandscape, 200, 400, {20, 140, 180, 260}},
        {"an odd size in an odd box", {1367, 769, 0, 0}, 301, 151, {43, 15, 258, 136}},
    };
    for (const OutlineCase& c : cases) {
        CAPTURE(std::string(c.name));
        const CheckPicture picture =
            LayOutCheckPicture(FiguresOf(c.screen, Five({0, 0})), c.screen, c.boxWidth, c.boxHeight);
        CHECK(picture.outline.left == c.outline.left);
        CHECK(picture.outline.top == c.outline.top);
        CHECK(picture.outline.right == c.outline.right);
        CHECK(picture.outline.bottom == c.outline.bottom);
    }
}

TEST_CASE("the targets, the magnified touches and the limit's circle stand where the screen has them") {
    const CheckPicture picture =
        LayOutCheckPicture(FiguresOf(kLandscape, Five({5, -2})), kLandscape, kBoxWidth, kBoxHeight);
    REQUIRE(picture.magnification == 10);
    REQUIRE(picture.marks.size() == kCheckTargetCount);
    struct MarkCase {
        int target;
        PicturePoint centre;
        PicturePoint touch;  // 50 px right and 20 px up on the screen, times 160 / 768
        bool labelLeft;
    };
    // Every line runs right: every number stands left.
    const MarkCase cases[] = {
        {1, {114, 36}, {125, 32}, true},   {2, {285, 36}, {296, 32}, true},  {3, {285, 164}, {296, 160}, true},
        {4, {114, 164}, {125, 160}, true}, {5, {200, 100}, {210, 96}, true},
    };
    for (const MarkCase& c : cases) {
        CAPTURE(c.target);
        const PictureMark& mark = picture.marks[c.target - 1];
        CHECK(mark.target == c.target);
        CHECK(mark.centre.x == c.centre.x);
        CHECK(mark.centre.y == c.centre.y);
        CHECK(mark.touch.x == c.touch.x);
        CHECK(mark.touch.y == c.touch.y);
        CHECK(mark.withinLimit);
        // The number stands level with the target, clear of its cross, with room for a digit inside the
        // outline.
        CHECK(mark.labelLeft == c.labelLeft);
        CHECK(mark.labelAnchor.y == mark.centre.y);
        if (c.labelLeft) {
            CHECK(mark.labelAnchor.x < mark.centre.x - picture.crossReach);
            CHECK(mark.labelAnchor.x - picture.crossReach >= picture.outline.left);
        } else {
            CHECK(mark.labelAnchor.x > mark.centre.x + picture.crossReach);
            CHECK(mark.labelAnchor.x + picture.crossReach <= picture.outline.right);
        }
    }
    // 12.8 px magnified ten times, at 160 / 768.
    CHECK(picture.limitRadius == 27);
}

TEST_CASE("a target's number stands on the side its touch's line does not take") {
    // Targets 1 to 5 with the touch right, left, below, above and on the target.
    const CheckPicture sideways = LayOutCheckPicture(FiguresOf(kLandscape, {{6, 1}, {-6, 1}, {0, 6}, {0, -6}, {0, 0}}),
                                                     kLandscape, kBoxWidth, kBoxHeight);
    REQUIRE(sideways.marks.size() == kCheckTargetCount);
    // Straight up, down or on the target, the number goes away from the monitor's centre; the centre
    // target's goes left.
    const bool expectedLeft[] = {true, false, false, true, true};
    for (size_t i = 0; i < sideways.marks.size(); ++i) {
        CAPTURE(i + 1);
        CHECK(sideways.marks[i].labelLeft == expectedLeft[i]);
    }
    // Touches left of the left column's targets and right of the right column's: the numbers go inward.
    const CheckPicture outward = LayOutCheckPicture(FiguresOf(kLandscape, {{-6, 0}, {6, 0}, {6, 0}, {-6, 0}, {-6, 0}}),
                                                    kLandscape, kBoxWidth, kBoxHeight);
    const bool inwardLeft[] = {false, true, true, false, false};
    for (size_t i = 0; i < outward.marks.size(); ++i) {
        CAPTURE(i + 1);
        CHECK(outward.marks[i].labelLeft == inwardLeft[i]);
    }
}

TEST_CASE("the magnification: the largest of 10, 5, 2 and 1 that keeps every touch and circle in the box") {
    struct MagnificationCase {
        const char* name;
        CheckScreen screen;
        std::vector<Offset> offsets;
        int magnification;
    };
    const std::vector<MagnificationCase> cases{
        {"a perfect check", kLandscape, Five({0, 0}), 10},
        {"5 px right: 50 px in the picture's scale", kLandscape, Five({5, 0}), 10},
        // The box is wider than the outline: touches may land beside the monitor.
        {"40 px right: beside the monitor, still in the box", kLandscape, Five({40, 0}), 10},
        // Target 3's touch would land at 247 and 206 in a box 200 high; at 2 it lands at 181.
        {"40 px down", kLandscape, Five({0, 40}), 2},
        {"one touch 150 px right of target 2", kLandscape, {{0, 0}, {150, 0}, {0, 0}, {0, 0}, {0, 0}}, 2},
        {"one touch 60 px up from target 1", kLandscape, {{0, -60}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 2},
        {"a touch 20 px up halves it", kLandscape, {{0, -20}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 5},
        // No pane gives a touch off the monitor, and at 1 every touch on it is in the box.
        {"a touch above the monitor's top edge", kLandscape, {{0, -95}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 1},
        {"portrait 3:4, 5 px right", {768, 1024, 0, 0}, Five({5, 0}), 10},
        {"16:9, 5 px right", {1920, 1080, 0, 0}, Five({5, 0}), 10},
        // The limit of a screen more than twice as wide as high is large against its height: at 10 the top
        // targets' circles would leave the box.
        {"2200 x 1000, a perfect check", {2200, 1000, 0, 0}, Five({0, 0}), 5},
    };
    for (const MagnificationCase& c : cases) {
        CAPTURE(std::string(c.name));
        const CheckPicture picture =
            LayOutCheckPicture(FiguresOf(c.screen, c.offsets), c.screen, kBoxWidth, kBoxHeight);
        CHECK(picture.magnification == c.magnification);
        // Whatever the factor, everything drawn stays within the box.
        for (const PictureMark& mark : picture.marks) {
            CAPTURE(mark.target);
            CHECK(mark.touch.x - picture.touchRadius >= 0);
            CHECK(mark.touch.y - picture.touchRadius >= 0);
            CHECK(mark.touch.x + picture.touchRadius < kBoxWidth);
            CHECK(mark.touch.y + picture.touchRadius < kBoxHeight);
            CHECK(mark.centre.x - picture.limitRadius >= 0);
            CHECK(mark.centre.y - picture.limitRadius >= 0);
            CHECK(mark.centre.x + picture.limitRadius < kBoxWidth);
            CHECK(mark.centre.y + picture.limitRadius < kBoxHeight);
        }
    }
}

TEST_CASE("each touch is marked Good or not by the same limit as the verdict") {
    struct LimitCase {
        const char* name;
        CheckScreen screen;
        std::vector<Offset> offsets;
        std::vector<bool> withinLimit;
        bool good;
    };
    const LimitCase cases[] = {
        // 1000 x 800: "Good" up to 12.806 px.
        {"either side of the limit",
         {1000, 800, 0, 0},
         {{12, 0}, {13, 0}, {9, 9}, {0, -13}, {-8, 11}},
         {true, false, true, false, false},
         false},
        // 3000 x 4000: "Good" up to exactly 50 px, which 30 across and 40 down reach exactly.
        {"every touch exactly on the limit",
         {3000, 4000, 0, 0},
         Five({30, 40}),
         std::vector<bool>(kCheckTargetCount, true),
         true},
    };
    for (const LimitCase& c : cases) {
        CAPTURE(std::string(c.name));
        const CheckFigures figures = FiguresOf(c.screen, c.offsets);
        const CheckPicture picture = LayOutCheckPicture(figures, c.screen, kBoxWidth, kBoxHeight);
        REQUIRE(picture.marks.size() == kCheckTargetCount);
        for (size_t i = 0; i < picture.marks.size(); ++i) {
            CAPTURE(i + 1);
            CHECK(picture.marks[i].withinLimit == c.withinLimit[i]);
        }
        CHECK(figures.good == c.good);
    }
}

TEST_CASE("everything grows with the box, as the dialog grows with the DPI") {
    const CheckFigures figures = FiguresOf(kLandscape, Five({5, 0}));
    struct ScaleCase {
        int percent;
        int crossReach;
        int touchRadius;
        int lineWidth;
    };
    const CheckPicture unscaled = LayOutCheckPicture(figures, kLandscape, kBoxWidth, kBoxHeight);
    for (const ScaleCase& c : {ScaleCase{100, 5, 3, 1}, ScaleCase{150, 8, 4, 2}, ScaleCase{200, 10, 5, 2}}) {
        CAPTURE(c.percent);
        const CheckPicture picture =
            LayOutCheckPicture(figures, kLandscape, kBoxWidth * c.percent / 100, kBoxHeight * c.percent / 100);
        CHECK(picture.magnification == unscaled.magnification);
        CHECK(picture.crossReach == c.crossReach);
        CHECK(picture.touchRadius == c.touchRadius);
        CHECK(picture.lineWidth == c.lineWidth);
        // Lengths of the unscaled picture grown alike, give or take the rounding of both ends to pixels.
        const auto grown = [&](int scaled, int length) { return std::abs(scaled - length * c.percent / 100.0) <= 2; };
        CHECK(grown(picture.outline.right - picture.outline.left, unscaled.outline.right - unscaled.outline.left));
        CHECK(grown(picture.outline.bottom - picture.outline.top, unscaled.outline.bottom - unscaled.outline.top));
        CHECK(grown(picture.limitRadius, unscaled.limitRadius));
        CHECK(grown(picture.marks[0].touch.x - picture.marks[0].centre.x,
                    unscaled.marks[0].touch.x - unscaled.marks[0].centre.x));
    }
}

TEST_CASE("a screen or a box without area gives an empty picture") {
    const CheckFigures figures = FiguresOf(kLandscape, Five({5, 0}));
    struct EmptyCase {
        const char* name;
        CheckScreen screen;
        int boxWidth;
        int boxHeight;
    };
    for (const EmptyCase& c :
         {EmptyCase{"no screen width", {0, 768, 0, 0}, 400, 200},
          EmptyCase{"no screen height", {1024, 0, 0, 0}, 400, 200}, EmptyCase{"no box", kLandscape, 0, 0},
          EmptyCase{"a box of negative size", kLandscape, -5, 200}}) {
        CAPTURE(std::string(c.name));
        const CheckPicture picture = LayOutCheckPicture(figures, c.screen, c.boxWidth, c.boxHeight);
        CHECK(picture.marks.empty());
        CHECK(picture.outline.right == picture.outline.left);
    }
}

TEST_CASE("the texts around the picture and the pane, in both languages, with the factor stated") {
    CHECK(FormatPictureLegend(10, BuiltInLanguage::English()) ==
          L"Offsets × 10. A touch inside its target's circle is Good.");
    CHECK(FormatPictureLegend(2, BuiltInLanguage::English()) ==
          L"Offsets × 2. A touch inside its target's circle is Good.");
    CHECK(FormatPictureLegend(5, BuiltInLanguage::Chinese()) == L"偏移放大 5 倍。触点落在目标的圆圈内即为良好。");
    CHECK(std::wstring(BuiltInLanguage::English().Text(TextId::CheckPaneInstruction)) ==
          L"Touch the centre of each target. Escape ends the check.");
    CHECK(std::wstring(BuiltInLanguage::Chinese().Text(TextId::CheckPaneInstruction)) ==
          L"请触摸每个目标的中心。按 Esc 键结束检查。");
}
