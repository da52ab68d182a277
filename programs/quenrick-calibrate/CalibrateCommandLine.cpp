/*
 * Turns the program's arguments into a CalibrateRequest, or into nullopt as soon as one of them is
 * unacceptable, and holds the usage text. The options that stand alone are matched first, and only
 * as the sole argument. The others go through one loop that takes them in any order, each at most
 * once.
 */
#include "CalibrateCommandLine.h"

#include <charconv>

namespace {

constexpr int kLargestDisplayNumber = 63;

std::optional<int> DisplayNumber(const std::string& text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it cannot use, so "3x" is refused by stop != end;
    // "+3" and " 3" fail outright. "-1" parses and is refused by the range test.
    if (text.empty() || error != std::errc() || stop != end || number < 0 || number > kLargestDisplayNumber)
        return std::nullopt;
    return number;
}

}  // namespace

std::optional<CalibrateRequest> ParseCalibrateCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.size() == 1) {
        if (arguments[0] == "--help") return CalibrateRequest{CalibrateMode::Help};
        if (arguments[0] == "--version") return CalibrateRequest{CalibrateMode::Version};
        if (arguments[0] == "--list-displays") return CalibrateRequest{CalibrateMode::ListDisplays};
    }
    CalibrateRequest request;
    // A flag of its own, since `--display 0` leaves request.display at its default and a repeat
    // could not be told from it.
    bool displayGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // The second condition refuses repeats: another --check no longer matches here and falls
        // through to the last branch.
        if (option == "--check" && request.mode != CalibrateMode::Check) {
            request.mode = CalibrateMode::Check;
        } else if (option == "--json" && !request.json) {
            request.json = true;
        } else if (option == "--display" && !displayGiven && i + 1 < arguments.size()) {
            // Steps over the value so that the loop does not read it as an option; in `--display
            // --check` the second word is taken as the number and refused.
            const std::optional<int> number = DisplayNumber(arguments[++i]);
            if (!number) return std::nullopt;
            request.display = *number;
            displayGiven = true;
        } else {
            return std::nullopt;
        }
    }
    // Tested after the loop, so that --json may come before --check.
    if (request.json && request.mode != CalibrateMode::Check) return std::nullopt;
    return request;
}

const char* CalibrateUsageText() {
    return "usage: quenrick-calibrate [--display N]\n"
           "       quenrick-calibrate --check [--json] [--display N]\n"
           "       quenrick-calibrate --list-displays | --help | --version\n"
           "\n"
           "Without options: the four-target calibration of the touch frame, full screen on the display.\n"
           "\n"
           "options:\n"
           "  --display N      the display to cover, as --list-displays numbers them (default 0, the primary)\n"
           "  --check          the touch-accuracy check: five targets, then the figures and a verdict;\n"
           "                   nothing is sent to the frame\n"
           "  --json           the check's figures on standard output as JSON instead of text\n"
           "  --list-displays  every display: its number, name and bounds\n"
           "  --help           this text\n"
           "  --version        the program's version\n"
           "\n"
           "Escape ends the calibration or the check at any time.\n"
           "\n"
           "exit codes: 0 calibrated, or the check found it Good; 1 the check says calibrate again;\n"
           "            2 no frame found; 3 ended before the end; 4 no display; 64 bad command line;\n"
           "            75 the frame is busy with another program\n";
}
