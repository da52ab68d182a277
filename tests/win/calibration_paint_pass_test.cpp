// One paint pass of the calibration window drawn onto a bitmap, as the window draws it onto the screen:
// the instruction text, then the current target, on the dialog background. Each pass is kept as a PNG
// file under <build>/screenshots for people to look at.

#include "BuiltInLanguage.h"
#include "CalibrationDrawing.h"
#include "GdiplusFunctions.h"
#include "InstructionText.h"
#include "PlainGdiDrawing.h"
#include "TargetGeometry.h"
#include "calibration_canvas.h"
#include "calibration_ink.h"
#include "harness/png_file.h"

#include <cmath>
#include <cstdint>
#include <doctest/doctest.h>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The target as the user sees it: a cross whose arms reach the outer circle, and two circles.
constexpr double kArmLength = 40.0;
constexpr double kInnerRadius = 20.0;
constexpr double kOuterRadius = 40.0;
// How far a drawn pixel may lie from the ideal shape: the pen lands on whole pixels and the circles
// are drawn as curves.
constexpr double kShapeTolerance = 1.5;
// Every point of the ideal shape has ink at most this many pixels away.
constexpr int kInkReach = 1;
constexpr int kCircleSampleDegrees = 10;
// The square examined around each target place: the outer circle and a margin where nothing belongs.
constexpr int kTargetAreaHalfSide = 50;

// The instruction box starts at (W x 0.25, H / 3); wrapped within W x 0.67, its lines end at W x 0.92.
constexpr double kTextLeftFraction = 0.25;
constexpr double kTextTopDivisor = 3.0;
constexpr double kTextRightFraction = 0.92;
// Slack for a smoothed glyph edge before the box, and for a glyph overhanging its advance after it.
constexpr int kTextSlackBefore = 1;
constexpr int kTextSlackAfter = 3;
// The first glyph's ink starts within its side bearing and the line's leading of the box corner.
constexpr int kTextCornerInset = 8;
// Several words' worth of glyph bodies; a missing text or stray specks stay far below it.
constexpr int kMinimumTextInk = 300;

struct Screen {
    int width;
    int height;
};

struct Point {
    double x;
    double y;
};

struct TargetCase {
    Screen screen;
    int target;
    Point centre;
};

// The places as the user must see them, not computed by the program: a target drawn at the wrong
// corner fails here.
const std::vector<TargetCase> kTargetCases{
    {{800, 600}, 1, {80.0, 60.0}},    {{800, 600}, 2, {720.0, 60.0}},   {{800, 600}, 3, {720.0, 540.0}},
    {{800, 600}, 4, {80.0, 540.0}},   {{1024, 768}, 1, {102.4, 76.8}},  {{1024, 768}, 2, {921.6, 76.8}},
    {{1024, 768}, 3, {921.6, 691.2}}, {{1024, 768}, 4, {102.4, 691.2}},
};

std::string ScreenName(Screen screen) { return std::to_string(screen.width) + "x" + std::to_string(screen.height); }

std::vector<Point> OtherPoints(const TargetCase& drawn) {
    std::vector<Point> places;
    for (const TargetCase& c : kTargetCases) {
        const bool sameScreen = c.screen.width == drawn.screen.width && c.screen.height == drawn.screen.height;
        if (sameScreen && c.target != drawn.target) places.push_back(c.centre);
    }
    return places;
}

COLORREF DialogBackground() { return ::GetSysColor(COLOR_3DFACE); }

// The two drawings of a paint pass: through GDI+, or with plain GDI where the system has no GDI+.
struct Drawing {
    const char* name;
    const char* screenshotPrefix;
    void (*instructions)(HDC, uint32_t, uint32_t, const std::wstring&);
    void (*target)(HDC, TargetCentre);
};
constexpr Drawing kGdiplusDrawing{"GDI+", "", DrawInstructionText, DrawTargetAt};
constexpr Drawing kPlainGdiDrawing{"plain GDI", "plain-gdi-", DrawInstructionTextWithGdi, DrawTargetWithGdi};

// What the calibration window's paint pass draws, onto a bitmap cleared as the window's background is.
e2e::Bitmap PaintPass(Screen screen, int target, const std::wstring& instructions,
                      const Drawing& drawing = kGdiplusDrawing) {
    const Canvas canvas(screen.width, screen.height, DialogBackground());
    const uint32_t width = static_cast<uint32_t>(screen.width);
    const uint32_t height = static_cast<uint32_t>(screen.height);
    drawing.instructions(canvas.Dc(), width, height, instructions);
    const std::optional<TargetCentre> centre = TargetCentreFor(target, width, height);
    REQUIRE(centre.has_value());
    drawing.target(canvas.Dc(), *centre);
    return canvas.Capture();
}

PixelBox TargetArea(Point centre) {
    const int x = static_cast<int>(std::lround(centre.x));
    const int y = static_cast<int>(std::lround(centre.y));
    return PixelBox{x - kTargetAreaHalfSide, y - kTargetAreaHalfSide, x + kTargetAreaHalfSide, y + kTargetAreaHalfSide};
}

int TextLeft(Screen screen) { return static_cast<int>(std::floor(screen.width * kTextLeftFraction)); }
int TextTop(Screen screen) { return static_cast<int>(std::floor(screen.height / kTextTopDivisor)); }

// Where the instructions may stand: their box and below it, never left of it nor right of the wrap limit.
PixelBox InstructionArea(Screen screen) {
    const int right = static_cast<int>(std::ceil(screen.width * kTextRightFraction)) + kTextSlackAfter;
    return PixelBox{TextLeft(screen) - kTextSlackBefore, TextTop(screen) - kTextSlackBefore, right, screen.height - 1};
}

// Whether a pixel centre lies on the cross or on one of the circles of a target at `centre`.
bool OnTarget(int x, int y, Point centre) {
    const double across = std::abs(x - centre.x);
    const double down = std::abs(y - centre.y);
    const double reach = kArmLength + kShapeTolerance;
    const bool onCross = (down <= kShapeTolerance && across <= reach) || (across <= kShapeTolerance && down <= reach);
    const double distance = std::hypot(across, down);
    return onCross || std::abs(distance - kInnerRadius) <= kShapeTolerance ||
           std::abs(distance - kOuterRadius) <= kShapeTolerance;
}

// The ideal points of one part of a target, which must all have ink near them.
struct TargetPart {
    std::string name;
    std::vector<Point> points;
};

std::vector<TargetPart> TargetParts(Point centre) {
    TargetPart cross{"cross", {}};
    for (int offset = static_cast<int>(-kArmLength) + 1; offset < kArmLength; ++offset) {
        cross.points.push_back({centre.x + offset, centre.y});
        cross.points.push_back({centre.x, centre.y + offset});
    }
    std::vector<TargetPart> parts{cross};
    for (const auto& [name, radius] :
         {std::pair{"inner circle", kInnerRadius}, std::pair{"outer circle", kOuterRadius}}) {
        TargetPart circle{name, {}};
        for (int degrees = 0; degrees < 360; degrees += kCircleSampleDegrees) {
            const double angle = degrees * std::numbers::pi / 180.0;
            circle.points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
        }
        parts.push_back(circle);
    }
    return parts;
}

// Empty when every point has ink near it, otherwise how many have none and the first of them.
std::string PointsWithoutInk(const e2e::Bitmap& image, const std::vector<Point>& points) {
    int missing = 0;
    std::ostringstream report;
    for (const Point& point : points) {
        const int x = static_cast<int>(std::lround(point.x));
        const int y = static_cast<int>(std::lround(point.y));
        if (InkNear(image, x, y, kInkReach)) continue;
        if (missing++ == 0) report << "first at (" << x << ", " << y << ")";
    }
    if (missing == 0) return {};
    return std::to_string(missing) + " of " + std::to_string(points.size()) + " points without ink, " + report.str();
}

void CheckTargetShape(const e2e::Bitmap& image, Point centre) {
    for (const TargetPart& part : TargetParts(centre)) {
        const std::string missing = PointsWithoutInk(image, part.points);
        CHECK_MESSAGE(missing.empty(), part.name << ": " << missing);
    }
    // Between and beyond the circles, past the arms' ends and off the arms, only background.
    const std::string stray = StrayPixels(image, RgbOf(DialogBackground()), TargetArea(centre),
                                          [centre](int x, int y) { return OnTarget(x, y, centre); });
    CHECK_MESSAGE(stray.empty(), "around the target: " << stray);
}

void CheckInstructions(const e2e::Bitmap& image, Screen screen, const std::vector<PixelBox>& targetAreas) {
    const std::optional<InkExtent> ink = FindInk(image, InstructionArea(screen), targetAreas);
    REQUIRE_MESSAGE(ink.has_value(), "no instruction text");
    CHECK(ink->count >= kMinimumTextInk);
    CHECK(ink->bounds.left >= TextLeft(screen) - kTextSlackBefore);
    CHECK(ink->bounds.left <= TextLeft(screen) + kTextCornerInset);
    CHECK(ink->bounds.top >= TextTop(screen) - kTextSlackBefore);
    CHECK(ink->bounds.top <= TextTop(screen) + kTextCornerInset);
}

// The drawn target has its shape, the three other places are empty, the instructions stand in their
// box, and nothing else is on the screen.
void CheckPaintPass(const e2e::Bitmap& image, Screen screen, Point drawn, const std::vector<Point>& others) {
    const e2e::Rgb background = RgbOf(DialogBackground());
    CheckTargetShape(image, drawn);
    std::vector<PixelBox> targetAreas{TargetArea(drawn)};
    for (const Point& other : others) {
        targetAreas.push_back(TargetArea(other));
        const std::string stray = StrayPixels(image, background, TargetArea(other), [](int, int) { return false; });
        CHECK_MESSAGE(stray.empty(), "at the place of another target: " << stray);
    }
    CheckInstructions(image, screen, targetAreas);
    const PixelBox drawnArea = TargetArea(drawn);
    const PixelBox instructionArea = InstructionArea(screen);
    const auto mayBeDrawn = [&](int x, int y) { return drawnArea.Contains(x, y) || instructionArea.Contains(x, y); };
    const std::string stray =
        StrayPixels(image, background, PixelBox{0, 0, screen.width - 1, screen.height - 1}, mayBeDrawn);
    CHECK_MESSAGE(stray.empty(), "outside the target and the instruction box: " << stray);
}

std::string ScreenshotPath(Screen screen, const std::string& what) {
    return "screenshots/calibration-" + ScreenName(screen) + "-" + what + ".png";
}

}  // namespace

TEST_CASE("a paint pass shows the instructions and one target, of its shape and at its place") {
    REQUIRE(StartGdiplus() != nullptr);
    for (const Drawing& drawing : {kGdiplusDrawing, kPlainGdiDrawing}) {
        CAPTURE(drawing.name);
        for (const TargetCase& c : kTargetCases) {
            CAPTURE(ScreenName(c.screen));
            CAPTURE(c.target);
            const e2e::Bitmap image = PaintPass(
                c.screen, c.target, BuiltInLanguage::English().Text(TextId::CalibrationInstructions), drawing);
            const std::string what = drawing.screenshotPrefix + std::string("target") + std::to_string(c.target);
            e2e::SavePng(image, ScreenshotPath(c.screen, what));
            CheckPaintPass(image, c.screen, c.centre, OtherPoints(c));
        }
    }
}

TEST_CASE("a language file's paragraph wider than the box is wrapped at word boundaries within it") {
    REQUIRE(StartGdiplus() != nullptr);
    // Several times wider than the box at either screen size.
    const std::wstring sentence = L"Touch the centre of the target and hold it until the next target appears. ";
    const std::wstring instructions =
        ChooseInstructions(BuiltInLanguage::English(), sentence + sentence + sentence, L"Hold.");
    for (const TargetCase& c : kTargetCases) {
        if (c.target != kFirstTarget) continue;
        CAPTURE(ScreenName(c.screen));
        const e2e::Bitmap image = PaintPass(c.screen, c.target, instructions);
        e2e::SavePng(image, ScreenshotPath(c.screen, "wrapped"));
        CheckPaintPass(image, c.screen, c.centre, OtherPoints(c));
    }
}

TEST_CASE("the Chinese instructions are drawn with real glyphs from the linked CJK face") {
    REQUIRE(StartGdiplus() != nullptr);
    for (const TargetCase& c : kTargetCases) {
        if (c.target != kFirstTarget) continue;
        CAPTURE(ScreenName(c.screen));
        const e2e::Bitmap image =
            PaintPass(c.screen, c.target, BuiltInLanguage::Chinese().Text(TextId::CalibrationInstructions));
        e2e::SavePng(image, ScreenshotPath(c.screen, "chinese"));
        CheckPaintPass(image, c.screen, c.centre, OtherPoints(c));
    }

    // A face without these characters draws the same empty box for each of them.
    const Screen screen{800, 600};
    std::vector<e2e::Bitmap> glyphs;
    for (const wchar_t* character : {L"使", L"用"}) {
        const Canvas canvas(screen.width, screen.height, DialogBackground());
        DrawInstructionText(canvas.Dc(), screen.width, screen.height, character);
        glyphs.push_back(canvas.Capture());
        CHECK(FindInk(glyphs.back(), InstructionArea(screen), {}).has_value());
    }
    const bool drawnAlike = glyphs[0].Pixels() == glyphs[1].Pixels();
    CHECK_FALSE(drawnAlike);
}
