// Where the calibration targets stand and which instruction text is shown: the portable decisions
// behind the calibration screen.
#include <doctest/doctest.h>

#include "InstructionText.h"
#include "TargetGeometry.h"

#include <climits>
#include <cstdint>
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
            if (c == L'\n') shown << "\\n";
            else if (c == L'\t') shown << "\\t";
            else if (c >= L' ' && c <= L'~') shown << static_cast<char>(c);
            else shown << "\\u{" << std::hex << static_cast<uint32_t>(c) << std::dec << '}';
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

const wchar_t* const kEnglish =
    L"1. Touch the centre of the TARGET and Hold until TARGET is highlighted.\n\n\t\t\t\t\t"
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

TEST_CASE("a target number outside 1 to 4 means the calibration is finished") {
    for (const int target : {0, 5, 6, -1, INT_MIN, INT_MAX}) {
        CAPTURE(target);
        CHECK_FALSE(TargetCentreFor(target, 1024, 768).has_value());
    }
}

TEST_CASE("built-in instructions: item 1, an empty line, item 2 after five tabs, an empty line") {
    struct BuiltInCase {
        bool chinese;
        const wchar_t* text;
        size_t length;
    };
    for (const BuiltInCase& c : {BuiltInCase{false, kEnglish, 122}, BuiltInCase{true, kChinese, 59}}) {
        CAPTURE(c.chinese);
        const std::wstring builtIn = BuiltInInstructions(c.chinese);
        CHECK(builtIn == std::wstring(c.text));
        CHECK(builtIn.size() == c.length);
        CHECK(builtIn.find(L"\n\n\t\t\t\t\t2. ") != std::wstring::npos);
        CHECK(builtIn.ends_with(L".\n\n"));
    }
}

TEST_CASE("the language file's paragraphs replace the built-in text unless both are empty") {
    struct ChoiceCase {
        const char* name;
        bool chinese;
        std::wstring first;
        std::wstring second;
        std::wstring expected;
    };
    const std::vector<ChoiceCase> cases{
        {"no language file, English", false, L"", L"", kEnglish},
        {"no language file, Chinese", true, L"", L"", kChinese},
        {"both paragraphs, no tabs added", false, L"Touch.", L"Hold.", L"Touch.\n\nHold.\n\n"},
        {"the file wins over the built-in Chinese", true, L"Touch.", L"Hold.", L"Touch.\n\nHold.\n\n"},
        {"first paragraph only: four line feeds follow it", false, L"Touch.", L"", L"Touch.\n\n\n\n"},
        {"second paragraph only: two empty lines before it", false, L"", L"Hold.", L"\n\nHold.\n\n"},
        {"paragraphs keep their own tabs and line feeds", false, L"\tA\nB", L"C\t", L"\tA\nB\n\nC\t\n\n"},
    };
    for (const ChoiceCase& c : cases) {
        CAPTURE(c.name);
        CHECK(ChooseInstructions(c.chinese, c.first, c.second) == c.expected);
    }
}
