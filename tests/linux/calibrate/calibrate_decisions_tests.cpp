// What quenrick-calibrate decides before it shows anything: its command line, the interface's language and
// the video systems from the environment, and the listing of the displays.
#include "CalibrateCommandLine.h"
#include "DisplayDescription.h"
#include "ProgramEnvironment.h"

#include <doctest/doctest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The map is copied into the lambda, so the lookup goes on working after the caller's map is gone,
// and the pointers it returns last as long as that copy. An unset name gives null while a variable
// set to "" gives a pointer to an empty string, as getenv does; the cases with empty values depend
// on that difference.
VariableLookup LookupIn(const std::map<std::string, std::string>& variables) {
    return [variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

}  // namespace

TEST_CASE("command line: the calibration by default, the check, a display, and the options that stand alone") {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<CalibrateRequest> expected;
    };
    // An expected nullopt means the command line is refused as a whole. A request that leaves out
    // --display expects display 0, and the options count in whatever order they come: --json ahead
    // of --check is accepted, --json alone is not. "1x" has to fail although it begins with a
    // valid number, so the parser must consume the whole argument.
    const Case cases[] = {
        {{}, CalibrateRequest{CalibrateMode::Calibrate, 0, false}},
        {{"--display", "1"}, CalibrateRequest{CalibrateMode::Calibrate, 1, false}},
        {{"--check"}, CalibrateRequest{CalibrateMode::Check, 0, false}},
        {{"--check", "--json"}, CalibrateRequest{CalibrateMode::Check, 0, true}},
        {{"--json", "--display", "2", "--check"}, CalibrateRequest{CalibrateMode::Check, 2, true}},
        {{"--list-displays"}, CalibrateRequest{CalibrateMode::ListDisplays}},
        {{"--help"}, CalibrateRequest{CalibrateMode::Help}},
        {{"--version"}, CalibrateRequest{CalibrateMode::Version}},
        // Refused: JSON without the check, a display number that is none, options repeated or misplaced.
        {{"--json"}, std::nullopt},
        {{"--display"}, std::nullopt},
        {{"--display", "-1"}, std::nullopt},
        {{"--display", "1x"}, std::nullopt},
        {{"--display", ""}, std::nullopt},
        {{"--display", "64"}, std::nullopt},
        {{"--display", "0", "--display", "1"}, std::nullopt},
        {{"--check", "--check"}, std::nullopt},
        {{"--list-displays", "--check"}, std::nullopt},
        {{"--help", "--version"}, std::nullopt},
        {{"check"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Brackets keep an empty argument visible in a failure: {"--display", ""} shows as
        // [--display][], apart from [--display] alone.
        for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
        CAPTURE(shown);
        CHECK(ParseCalibrateCommandLine(c.arguments) == c.expected);
    }
}

TEST_CASE("language: the messages' locale as the C library finds it, Chinese when it starts with zh") {
    struct Case {
        std::map<std::string, std::string> variables;
        BuiltInLanguage language;
    };
    // LC_ALL is asked before LC_MESSAGES, and that before LANG; the first one that is not empty
    // decides alone. So LANG=zh_CN.UTF-8 with LC_MESSAGES=de_DE.UTF-8 gives English: German is not
    // offered, and the search does not go on to the Chinese in LANG.
    const Case cases[] = {
        {{}, BuiltInLanguage::English()},
        {{{"LANG", "zh_CN.UTF-8"}}, BuiltInLanguage::Chinese()},
        {{{"LANG", "zh_TW.UTF-8"}}, BuiltInLanguage::Chinese()},
        {{{"LANG", "en_GB.UTF-8"}}, BuiltInLanguage::English()},
        {{{"LANG", "C.UTF-8"}}, BuiltInLanguage::English()},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, BuiltInLanguage::Chinese()},
        {{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, BuiltInLanguage::English()},
        {{{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LC_ALL", "C"}}, BuiltInLanguage::English()},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "zh_CN.GB18030"}}, BuiltInLanguage::Chinese()},
        // An empty variable is as good as none.
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "zh_CN.UTF-8"}}, BuiltInLanguage::Chinese()},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        CAPTURE(shown);
        // The variables come from the case's own map instead of setenv, so no case leaves anything
        // in the process's environment for the next.
        CHECK(BuiltInLanguageFromLocale(LookupIn(c.variables)) == c.language);
    }
}

TEST_CASE(
    "video systems: Wayland where a compositor is announced, then X11, then the console; the user's choice wins") {
    struct Case {
        std::map<std::string, std::string> variables;
        std::string drivers;
    };
    // The answer is a comma-separated list in order of preference, with kmsdrm closing it even
    // when no display server is announced. An empty WAYLAND_DISPLAY counts as unset. Once
    // SDL_VIDEODRIVER is set the answer is empty, even beside a Wayland display, which leaves the
    // user's variable to decide.
    const Case cases[] = {
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, "wayland,x11,kmsdrm"},
        {{{"DISPLAY", ":0"}}, "x11,kmsdrm"},
        {{{"WAYLAND_DISPLAY", "wayland-1"}}, "wayland,kmsdrm"},
        {{}, "kmsdrm"},
        {{{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":1"}}, "x11,kmsdrm"},
        {{{"SDL_VIDEODRIVER", "x11"}, {"WAYLAND_DISPLAY", "wayland-0"}}, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
        CAPTURE(shown);
        CHECK(PreferredVideoDrivers(LookupIn(c.variables)) == c.drivers);
    }
}

TEST_CASE("display listing: number, name and bounds, the size where known, the primary marked") {
    // After the name come left, top, width and height in pixels, then width and height in
    // millimetres. The third display knows only one of its two measures, 527 and 0, and that is
    // enough for the listing to leave the size out.
    const std::vector<DisplayDescription> displays{
        {0, "DUMMY0", 0, 0, 800, 600, 211, 158},
        {1, "DUMMY1", 800, 0, 1024, 768, 0, 0},
        {2, "HDMI-1", -1920, 120, 1920, 1080, 527, 0},
    };
    CHECK(FormatDisplayList(displays) == "0: DUMMY0, 800 x 600 at (0, 0), 211 x 158 mm (primary)\n"
                                         "1: DUMMY1, 1024 x 768 at (800, 0)\n"
                                         "2: HDMI-1, 1920 x 1080 at (-1920, 120)\n");
    // A name is the monitor's own (EDID): shown as the command line shows device text.
    const std::string forgedName = "\x1B]0;owned\x07\xC2\x9B[2J\xFF";
    const std::string shownName = "\\x1b]0;owned\\x07\\u009b[2J\xEF\xBF\xBD";
    CHECK(FormatDisplayList({{0, forgedName, 0, 0, 640, 480}}) ==
          "0: " + shownName + ", 640 x 480 at (0, 0) (primary)\n");
    // The message about a misplaced window prints the same name, so it must escape it the same
    // way; its full wording is compared in the next test.
    CHECK(MisplacedWindowMessage(1, 0, {{0, "eDP-1"}, {1, forgedName}})
              ->starts_with("the window system put the window on display 1 (" + shownName + ")"));
    // From the resolution SDL reports: 1024 px at 96 dpi are 271 mm.
    CHECK(MillimetresAcross(1024, 96.0f) == 271);
    // 768 / 96.09 x 25.4 is 203.01, so 203. The line above gives 270.93 and expects 271, which
    // shows that the result is rounded to the nearest millimetre and not cut off.
    CHECK(MillimetresAcross(768, 96.09f) == 203);
    // A resolution of zero or below, or no pixels, gives 0 instead of a division by zero or a
    // negative length. The listing reads that 0 as a size not known.
    CHECK(MillimetresAcross(1024, 0.0f) == 0);
    CHECK(MillimetresAcross(1024, -1.0f) == 0);
    CHECK(MillimetresAcross(0, 96.0f) == 0);
}

TEST_CASE("a window the window system put elsewhere than asked: said plainly, with the display it went to") {
    const std::vector<DisplayDescription> displays{{0, "eDP-1", 0, 0, 1920, 1080}, {1, "HDMI-1", 1920, 0, 1024, 768}};
    struct Case {
        int landed;
        int asked;
        std::optional<std::string> message;
    };
    // A message is due when the two numbers differ, except for a landed of -1, which gives none
    // though it is not the asked 1. Number 2 is not in the list of two displays, so its message
    // drops the name in parentheses instead of looking it up.
    const Case cases[] = {
        {1, 1, std::nullopt},
        {0, 0, std::nullopt},
        // The system cannot tell where the window is: it is taken at its word.
        {-1, 1, std::nullopt},
        {0, 1,
         "the window system put the window on display 0 (eDP-1), not on display 1 as asked; ending, so that no "
         "target is shown on the wrong display"},
        // A display that came after the list was taken has no name yet.
        {2, 0,
         "the window system put the window on display 2, not on display 0 as asked; ending, so that no target is "
         "shown on the wrong display"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.landed);
        CAPTURE(c.asked);
        CHECK(MisplacedWindowMessage(c.landed, c.asked, displays) == c.message);
    }
}
