// Where the calibration targets stand and which instruction text is shown: the portable decisions
// behind the calibration screen.
#include "CalibrationPlacement.h"
#include "InstructionLayout.h"
#include "InstructionText.h"
#include "TargetGeometry.h"

#include <climits>
#include <cstdint>
#include <doctest/doctest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// A failed text comparison shows the tabs, line feeds and characters outside ASCII it is about.
template <>
struct doctest::StringMaker<std::wstring> {
    static doctest::String convert(const std::wstring& text) {
        std::ostringstream shown;
        shown << '"';
        for (const wchar_t c : text) {
            if (c == L'\n')
                shown << "\\n";
            else if (c == L'\t')
                shown << "\\t";
            else if (c >= L' ' && c <= L'~')
                shown << static_cast<char>(c);
            else
                shown << "\\u{" << std::hex << static_cast<uint32_t>(c) << std::dec << '}';
        }
        shown << '"';
        return shown.str().c_str();
    }
};

namespace {

// Nine significant digits tell any two floats apart: the comparison stays exact, and a failure shows
// the digits that differ.
std::string Digits(float value) {
    std::ostringstream text;
    text.precision(9);
    text << value;
    return text.str();
}

struct CentreCase {
    uint32_t width;
    uint32_t height;
    int target;
    float x;
    float y;
};

const wchar_t* const kEnglish = L"1. Touch the centre of the TARGET and Hold until TARGET is highlighted.\n\n\t\t\t\t\t"
                                L"2. Touch/Hold all 4 TARGETS as it appears.\n\n";
const wchar_t* const kChinese =
    L"1. 使用触摸笔垂直对准中心圆保持不动.\n\n\t\t\t\t\t2. 等待出现下一个中心圆出现后松手,继续重复操作直到退出.\n\n";

}  // namespace

TEST_CASE("target centres: 10 % and 90 % of the screen, clockwise from the top left, never rounded") {
    // The float literals are the products taken in double precision and then rounded to single
    // precision. At 768 pixels, 0.9 multiplied in single precision gives 691.19995f instead of 691.2f, and
    // an implementation that rounds to whole pixels gives 102 or 77: both must fail here.
    const std::vector<CentreCase> cases{
        {800, 600, 1, 80.0f, 60.0f},
        {800, 600, 2, 720.0f, 60.0f},
        {800, 600, 3, 720.0f, 540.0f},
        {800, 600, 4, 80.0f, 540.0f},
        {1024, 768, 1, 102.4f, 76.8f},
        {1024, 768, 2, 921.6f, 76.8f},
        {1024, 768, 3, 921.6f, 691.2f},
        {1024, 768, 4, 102.4f, 691.2f},
        {1536, 864, 3, 1382.4f, 777.6f},
        // Before the window has taken the screen's size the centre is at the origin, which is not drawn.
        {0, 0, 1, 0.0f, 0.0f},
    };
    for (const CentreCase& c : cases) {
        CAPTURE(c.width);
        CAPTURE(c.height);
        CAPTURE(c.target);
        const std::optional<TargetCentre> centre = TargetCentreFor(c.target, c.width, c.height);
        REQUIRE(centre.has_value());
        CHECK(Digits(centre->x) == Digits(c.x));
        CHECK(Digits(centre->y) == Digits(c.y));
    }
}

TEST_CASE("on any monitor: the window covers it exactly, and everything is laid out from its own top-left corner") {
    struct PointF {
        float x;
        float y;
    };
    struct MonitorCase {
        const char* name;
        MonitorRect monitor;
        CalibrationPlacement placement;
        PointF target1;
        PointF target3;
        PointF instructionCorner;
        float instructionWidthLimit;
    };
    // Float literals as in the table above; the text's top is H / 3 divided in single precision.
    const std::vector<MonitorCase> cases{
        {"primary at the origin",
         {0, 0, 1024, 768},
         {0, 0, 1024, 768},
         {102.4f, 76.8f},
         {921.6f, 691.2f},
         {256.0f, 256.0f},
         686.08f},
        {"left of the primary",
         {-1280, 0, 0, 1024},
         {-1280, 0, 1280, 1024},
         {128.0f, 102.4f},
         {1152.0f, 921.6f},
         {320.0f, 341.333344f},
         857.6f},
        {"above the primary",
         {0, -1080, 1920, 0},
         {0, -1080, 1920, 1080},
         {192.0f, 108.0f},
         {1728.0f, 972.0f},
         {480.0f, 360.0f},
         1286.4f},
        {"left of and above the primary, odd size",
         {-1367, -769, 0, 0},
         {-1367, -769, 1367, 769},
         {136.7f, 76.9f},
         {1230.3f, 692.1f},
         {341.75f, 256.333344f},
         915.89f},
        {"right of the primary and a little above, odd size",
         {1024, -57, 2390, 710},
         {1024, -57, 1366, 767},
         {136.6f, 76.7f},
         {1229.4f, 690.3f},
         {341.5f, 255.666672f},
         915.22f},
        {"a single pixel", {5, 7, 6, 8}, {5, 7, 1, 1}, {0.1f, 0.1f}, {0.9f, 0.9f}, {0.25f, 0.333333343f}, 0.67f},
        // Never reported for a real monitor: the window gets no size, and so no target is drawn.
        {"right edge left of the left one",
         {10, 10, 0, 0},
         {10, 10, 0, 0},
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         0.0f},
    };
    for (const MonitorCase& c : cases) {
        CAPTURE(std::string(c.name));
        const CalibrationPlacement placement = PlacementOnMonitor(c.monitor);
        CHECK(placement.left == c.placement.left);
        CHECK(placement.top == c.placement.top);
        CHECK(placement.width == c.placement.width);
        CHECK(placement.height == c.placement.height);

        const std::optional<TargetCentre> target1 = TargetCentreFor(1, placement.width, placement.height);
        const std::optional<TargetCentre> target3 = TargetCentreFor(3, placement.width, placement.height);
        REQUIRE(target1.has_value());
        REQUIRE(target3.has_value());
        CHECK(Digits(target1->x) == Digits(c.target1.x));
        CHECK(Digits(target1->y) == Digits(c.target1.y));
        CHECK(Digits(target3->x) == Digits(c.target3.x));
        CHECK(Digits(target3->y) == Digits(c.target3.y));

        const InstructionBox box = InstructionBoxFor(placement.width, placement.height);
        CHECK(Digits(box.left) == Digits(c.instructionCorner.x));
        CHECK(Digits(box.top) == Digits(c.instructionCorner.y));
        CHECK(Digits(box.widthLimit) == Digits(c.instructionWidthLimit));
    }
}

TEST_CASE("a target number outside 1 to 4 means the calibration is finished") {
    for (const int target : {0, 5, 6, -1, INT_MIN, INT_MAX}) {
        CAPTURE(target);
        CHECK_FALSE(TargetCentreFor(target, 1024, 768).has_value());
    }
    // The number the window holds once the fourth point is done.
    CHECK(kTargetDone == 5);
    CHECK_FALSE(TargetCentreFor(kTargetDone, 1024, 768).has_value());
}

TEST_CASE("built-in instructions: item 1, an empty line, item 2 after five tabs, an empty line") {
    struct BuiltInCase {
        BuiltInLanguage language;
        const wchar_t* text;
        size_t length;
    };
    for (const BuiltInCase& c : {BuiltInCase{BuiltInLanguage::English(), kEnglish, 122},
                                 BuiltInCase{BuiltInLanguage::Chinese(), kChinese, 59}}) {
        CAPTURE(c.language.Tag());
        const std::wstring builtIn = c.language.Text(TextId::CalibrationInstructions);
        CHECK(builtIn == std::wstring(c.text));
        CHECK(builtIn.size() == c.length);
        CHECK(builtIn.find(L"\n\n\t\t\t\t\t2. ") != std::wstring::npos);
        CHECK(builtIn.ends_with(L".\n\n"));
    }
}

TEST_CASE("the language file's paragraphs replace the built-in text unless both are empty") {
    struct ChoiceCase {
        const char* name;
        BuiltInLanguage language;
        std::wstring first;
        std::wstring second;
        std::wstring expected;
    };
    const std::vector<ChoiceCase> cases{
        {"no language file, English", BuiltInLanguage::English(), L"", L"", kEnglish},
        {"no language file, Chinese", BuiltInLanguage::Chinese(), L"", L"", kChinese},
        {"both paragraphs, no tabs added", BuiltInLanguage::English(), L"Touch.", L"Hold.", L"Touch.\n\nHold.\n\n"},
        {"the file wins over the built-in Chinese", BuiltInLanguage::Chinese(), L"Touch.", L"Hold.",
         L"Touch.\n\nHold.\n\n"},
        {"first paragraph only: four line feeds follow it", BuiltInLanguage::English(), L"Touch.", L"",
         L"Touch.\n\n\n\n"},
        {"second paragraph only: two empty lines before it", BuiltInLanguage::English(), L"", L"Hold.",
         L"\n\nHold.\n\n"},
        {"paragraphs keep their own tabs and line feeds", BuiltInLanguage::English(), L"\tA\nB", L"C\t",
         L"\tA\nB\n\nC\t\n\n"},
    };
    for (const ChoiceCase& c : cases) {
        CAPTURE(std::string(c.name));
        CHECK(ChooseInstructions(c.language, c.first, c.second) == c.expected);
    }
}

TEST_CASE("on a turned display each target lies on the panel's own corner: orientation x monitor -> four centres") {
    struct PointF {
        float x;
        float y;
    };
    struct OrientationCase {
        const char* name;
        uint32_t reported;  // dmDisplayOrientation as the display settings give it
        MonitorRect monitor;
        PointF centres[4];  // targets 1 to 4, in the window's own pixels
    };
    // The places follow from where the panel's native corners show on the desktop, taking DMDO_90 as the
    // picture drawn a quarter turn counter-clockwise on the panel (portrait): a native point at fractions
    // (u, v) shows at (1 - v, u), so the panel's top left is the desktop's top right. Float literals as in
    // the tables above.
    constexpr MonitorRect kLandscape{0, 0, 1024, 768};
    constexpr MonitorRect kPortraitLeftOfPrimary{-768, 0, 0, 1024};
    constexpr MonitorRect kOddAboveLeft{-1367, -769, 0, 0};
    constexpr MonitorRect kOddPortraitRight{1024, -57, 1791, 1308};
    const std::vector<OrientationCase> cases{
        {"DMDO_DEFAULT: clockwise from the top left",
         0,
         kLandscape,
         {{102.4f, 76.8f}, {921.6f, 76.8f}, {921.6f, 691.2f}, {102.4f, 691.2f}}},
        {"DMDO_DEFAULT, odd size above and left of the primary",
         0,
         kOddAboveLeft,
         {{136.7f, 76.9f}, {1230.3f, 76.9f}, {1230.3f, 692.1f}, {136.7f, 692.1f}}},
        {"DMDO_90, portrait left of the primary: top right, bottom right, bottom left, top left",
         1,
         kPortraitLeftOfPrimary,
         {{691.2f, 102.4f}, {691.2f, 921.6f}, {76.8f, 921.6f}, {76.8f, 102.4f}}},
        {"DMDO_90, odd size, right of and above the primary",
         1,
         kOddPortraitRight,
         {{690.3f, 136.5f}, {690.3f, 1228.5f}, {76.7f, 1228.5f}, {76.7f, 136.5f}}},
        {"DMDO_90 on a panel that is portrait by nature: a landscape desktop",
         1,
         kLandscape,
         {{921.6f, 76.8f}, {921.6f, 691.2f}, {102.4f, 691.2f}, {102.4f, 76.8f}}},
        {"DMDO_180, upside down: bottom right, bottom left, top left, top right",
         2,
         kLandscape,
         {{921.6f, 691.2f}, {102.4f, 691.2f}, {102.4f, 76.8f}, {921.6f, 76.8f}}},
        {"DMDO_180, odd size above and left of the primary",
         2,
         kOddAboveLeft,
         {{1230.3f, 692.1f}, {136.7f, 692.1f}, {136.7f, 76.9f}, {1230.3f, 76.9f}}},
        {"DMDO_270, portrait the other way: bottom left, top left, top right, bottom right",
         3,
         kPortraitLeftOfPrimary,
         {{76.8f, 921.6f}, {76.8f, 102.4f}, {691.2f, 102.4f}, {691.2f, 921.6f}}},
        {"DMDO_270, odd size, right of and above the primary",
         3,
         kOddPortraitRight,
         {{76.7f, 1228.5f}, {76.7f, 136.5f}, {690.3f, 136.5f}, {690.3f, 1228.5f}}},
        // A value no display reports: the targets stand where they always stood.
        {"unknown orientation 4",
         4,
         kPortraitLeftOfPrimary,
         {{76.8f, 102.4f}, {691.2f, 102.4f}, {691.2f, 921.6f}, {76.8f, 921.6f}}},
        {"unknown orientation 0xFFFFFFFF",
         0xFFFFFFFFu,
         kLandscape,
         {{102.4f, 76.8f}, {921.6f, 76.8f}, {921.6f, 691.2f}, {102.4f, 691.2f}}},
    };
    for (const OrientationCase& c : cases) {
        CAPTURE(std::string(c.name));
        const CalibrationPlacement placement = PlacementOnMonitor(c.monitor);
        const DisplayOrientation orientation = DisplayOrientationFromValue(c.reported);
        for (int target = kFirstTarget; target <= kLastTarget; ++target) {
            CAPTURE(target);
            const std::optional<TargetCentre> centre =
                PanelTargetCentreFor(target, placement.width, placement.height, orientation);
            REQUIRE(centre.has_value());
            CHECK(Digits(centre->x) == Digits(c.centres[target - 1].x));
            CHECK(Digits(centre->y) == Digits(c.centres[target - 1].y));
        }
        // Past the fourth point the calibration finishes, whatever the orientation.
        CHECK_FALSE(PanelTargetCentreFor(kTargetDone, placement.width, placement.height, orientation).has_value());
        CHECK_FALSE(PanelTargetCentreFor(0, placement.width, placement.height, orientation).has_value());
    }
}
