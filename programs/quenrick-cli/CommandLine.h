// The command line: `quenrick-cli COMMAND [--trace]`, `info` also taking `--json`, `touches [--json]
// [--seconds N]`, `touch-report FILE [--threshold name=value]... [--record PATH]`, and `--help` or
// `--version` alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class CliCommand { List, Probe, Info, Reset, Touches, TouchReport, Help, Version };

struct CliRequest {
    CliCommand command = CliCommand::Help;
    bool trace = false;
    bool json = false;
    std::optional<unsigned> seconds{};  // touches: stop after this long
    std::string session{};              // touch-report: the session's file
    std::vector<std::string> thresholds{};
    std::optional<std::string> record{};
    friend bool operator==(const CliRequest&, const CliRequest&) = default;
};

// The arguments after the program's name, UTF-8. nullopt for an unknown command, an unknown or
// misplaced option, a repeated option or an extra argument.
std::optional<CliRequest> ParseCommandLine(const std::vector<std::string>& arguments);

// The usage text, for --help (standard output) and for bad input (standard error).
const char* UsageText();
