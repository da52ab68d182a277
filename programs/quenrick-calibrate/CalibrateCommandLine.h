#pragma once
// The command line of quenrick-calibrate: the calibration by default, `--check` for the accuracy check
// (`--json` with it), `--display N` with either, and `--list-displays`, `--help` or `--version` alone.

#include <optional>
#include <string>
#include <vector>

enum class CalibrateMode { Calibrate, Check, ListDisplays, Help, Version };

// SDL lists the primary display first.
inline constexpr int kPrimaryDisplay = 0;

struct CalibrateRequest {
    CalibrateMode mode = CalibrateMode::Calibrate;
    int display = kPrimaryDisplay;
    bool json = false;
    friend bool operator==(const CalibrateRequest&, const CalibrateRequest&) = default;
};

// The arguments after the program's name. nullopt for an unknown or repeated option, a display number
// that is not a whole number from 0, `--json` without `--check`, or an option beside one that stands alone.
std::optional<CalibrateRequest> ParseCalibrateCommandLine(const std::vector<std::string>& arguments);

// For --help (standard output) and for bad input (standard error).
const char* CalibrateUsageText();
