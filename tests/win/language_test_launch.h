#pragma once
// Runs the language probe from a folder of the test's making and collects what it reports.

#include <windows.h>
#include <string>

struct ProbeRun {
    DWORD exitCode = 0;
    std::string output;  // what it wrote to standard output
};

// Starts the program at `programPath` with its standard output going to a new file at `outputPath`, and
// waits for it to end. A program that does not end in time is ended, and the test fails.
ProbeRun RunProbe(const std::wstring& programPath, const std::wstring& outputPath);
