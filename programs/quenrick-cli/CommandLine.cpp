#include "CommandLine.h"

#include <array>
#include <string_view>

namespace {

struct CommandName {
    std::string_view name;
    CliCommand command;
};

constexpr std::array<CommandName, 4> kDeviceCommands{{
    {"list", CliCommand::List},
    {"probe", CliCommand::Probe},
    {"info", CliCommand::Info},
    {"reset", CliCommand::Reset},
}};

std::optional<CliCommand> DeviceCommandNamed(std::string_view name) {
    for (const CommandName& entry : kDeviceCommands) {
        if (entry.name == name) return entry.command;
    }
    return std::nullopt;
}

}  // namespace

std::optional<CliRequest> ParseCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return std::nullopt;
    if (arguments.size() == 1 && arguments[0] == "--help") return CliRequest{CliCommand::Help};
    if (arguments.size() == 1 && arguments[0] == "--version") return CliRequest{CliCommand::Version};

    const std::optional<CliCommand> command = DeviceCommandNamed(arguments[0]);
    if (!command) return std::nullopt;
    CliRequest request{*command};
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--trace" && !request.trace) {
            request.trace = true;
        } else if (option == "--json" && *command == CliCommand::Info && !request.json) {
            request.json = true;
        } else {
            return std::nullopt;
        }
    }
    return request;
}

const char* UsageText() {
    return "usage: quenrick-cli COMMAND [--trace]\n"
           "\n"
           "commands:\n"
           "  list           every HID interface of the system and what discovery makes of it\n"
           "  probe          the frame's connection probe: its value, or \"no answer\"\n"
           "  info [--json]  the frame's device information\n"
           "  reset          resets the frame's calibration\n"
           "\n"
           "options:\n"
           "  --trace        every feature report sent and read, on standard error\n"
           "  --help         this text\n"
           "  --version      the program's version\n"
           "\n"
           "exit codes: 0 done, 1 the frame did not answer, 2 no frame found, 64 bad command line,\n"
           "            75 the frame is busy with another program\n";
}
