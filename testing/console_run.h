#pragma once
// A console program run as a script runs it: arguments on its command line, its standard output and
// error redirected to files, waited for until it ends.

#include "harness/process.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct ConsoleRun {
    static constexpr int kNotEnded = -1;
    int exitCode = kNotEnded;  // kNotEnded: it was still running at the timeout, and was ended
    std::string out;
    std::string err;
};

// Runs `program` in `folder`'s files (out.txt, err.txt) until it ends or `timeout` passes.
ConsoleRun RunConsoleProgram(const std::filesystem::path& program, const std::vector<std::wstring>& arguments,
                             const std::vector<EnvironmentVariable>& environment, const std::filesystem::path& folder,
                             std::chrono::milliseconds timeout);

// The whole of a file's bytes; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace e2e
