/*
 * Turns the arguments into a CliRequest, or into nothing, which RunCli answers with the usage
 * text. ParseCommandLine settles --help and --version first, gives touch-report its own parser,
 * and looks the other names up in a table before it reads their options. Parsing is strict: an
 * unknown option, or one the command does not take, refuses the whole line instead of being
 * skipped.
 */
#include "CommandLine.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

struct CommandName {
    std::string_view name;
    CliCommand command;
};

// touch-report has no row because ParseCommandLine branches off to its parser before the lookup. A
// new row needs the array's count raised with it.
constexpr std::array<CommandName, 5> kDeviceCommands{{
    {"list", CliCommand::List},
    {"probe", CliCommand::Probe},
    {"info", CliCommand::Info},
    {"reset", CliCommand::Reset},
    {"touches", CliCommand::Touches},
}};

// A week: a longer --seconds is a typing slip, not a plan.
constexpr unsigned kLongestStreamSeconds = 7 * 24 * 60 * 60;

// A whole number of seconds from 1 to kLongestStreamSeconds, digits only.
std::optional<unsigned> Seconds(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "10s" is caught by the end
    // check, while "-5" and an empty text are errors outright. 604800 is the last number taken.
    if (error != std::errc{} || end != text.data() + text.size() || value == 0 || value > kLongestStreamSeconds)
        return std::nullopt;
    return value;
}

std::optional<CliCommand> DeviceCommandNamed(std::string_view name) {
    for (const CommandName& entry : kDeviceCommands) {
        if (entry.name == name) return entry.command;
    }
    return std::nullopt;
}

// `touch-report`: its one file first, then its options; --threshold as often as wanted.
std::optional<CliRequest> ParseTouchReport(const std::vector<std::string>& arguments) {
    // The file must follow the command directly: "touch-report --record x" is refused, as its
    // second argument starts with "--".
    if (arguments.size() < 2 || arguments[1].empty() || arguments[1].starts_with("--")) return std::nullopt;
    CliRequest request{CliCommand::TouchReport};
    request.session = arguments[1];
    for (size_t i = 2; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Tested before the option's name, so that arguments[++i] below stays in range.
        if (i + 1 == arguments.size()) return std::nullopt;  // every option takes a value
        if (option == "--threshold") {
            // Kept as typed: NAME=VALUE is not split or checked here.
            request.thresholds.push_back(arguments[++i]);
        } else if (option == "--record" && !request.record) {
            request.record = arguments[++i];
        } else {
            return std::nullopt;
        }
    }
    return request;
}

}  // namespace

std::optional<CliRequest> ParseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return std::nullopt;
    // Each of these two must be the only argument: "--help list" falls through to the table,
    // matches no name and is refused.
    if (arguments.size() == 1 && arguments[0] == "--help") return CliRequest{CliCommand::Help};
    if (arguments.size() == 1 && arguments[0] == "--version") return CliRequest{CliCommand::Version};

    if (arguments[0] == "touch-report") return ParseTouchReport(arguments);
    const std::optional<CliCommand> command = DeviceCommandNamed(arguments[0]);
    if (!command) return std::nullopt;
    CliRequest request{*command};
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const bool streams = *command == CliCommand::Touches;
        // Each branch also asks that its option is not set yet, so a repeat drops to the refusal
        // at the end: "info --json --json" is a bad line.
        if (option == "--trace" && !streams && !request.trace) {
            request.trace = true;
        } else if (option == "--json" && (*command == CliCommand::Info || streams) && !request.json) {
            request.json = true;
        } else if (option == "--seconds" && streams && !request.seconds && i + 1 < arguments.size()) {
            // The step past the value keeps it from being read as an option in the next round. A
            // bad number leaves the field empty, just as if --seconds had not been given, so it
            // has to be refused at once.
            request.seconds = Seconds(arguments[++i]);
            if (!request.seconds) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return request;
}

// Kept by hand, apart from the table and the parser: a change to a command, an option or an exit
// code has to be made here as well.
const char* UsageText() {
    return "usage: quenrick-cli COMMAND [--trace]\n"
           "\n"
           "commands:\n"
           "  list           every HID interface of the system and what discovery makes of it\n"
           "  probe          the frame's connection probe: its value, or \"no answer\"\n"
           "  info [--json]  the frame's device information\n"
           "  reset          resets the frame's calibration\n"
           "  touches [--json] [--seconds N]\n"
           "                 the frame's own touch reports, a line per scan, until Ctrl+C or N seconds\n"
           "  touch-report FILE [--threshold NAME=VALUE]... [--record PATH]\n"
           "                 judges a touch test's session (or a `touches --json` recording): each measure,\n"
           "                 its threshold and verdict; --record writes the record as JSON to a new file\n"
           "\n"
           "options:\n"
           "  --trace        every feature report sent and read, on standard error (not with touches)\n"
           "  --help         this text\n"
           "  --version      the program's version\n"
           "\n"
           "exit codes: 0 done (touches: stopped), 1 the frame did not answer (touches: its reports could not\n"
           "            be read), 2 no frame found (touches: or no touch screen in it), 64 bad command line,\n"
           "            75 the frame is busy with another program;\n"
           "            touch-report: 0 every measure passes, 1 one fails, 64 also a record that is there\n"
           "            already, 65 not a session, 66 the session cannot be read, 73 the record cannot be\n"
           "            written\n";
}
