// Runs a program to its end and keeps what it wrote and its exit code, as a script would see them.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// How long a program may run before it counts as hung, and is killed.
inline constexpr std::chrono::seconds kProgramTimeLimit{20};

struct ProgramRun {
    int exitCode = -1;  // -1: it did not end by itself (a signal ended it)
    std::string out;
    std::string err;
    bool overran = false;  // it ran past kProgramTimeLimit, and was killed
};

// `arguments[0]` is the program's path. With `user`, it runs as that user (and group) id, as a user
// without root's rights does.
ProgramRun RunProgram(const std::vector<std::string>& arguments, std::optional<uid_t> user = std::nullopt);

// The program beside the running one (they share a folder inside the virtual machine).
std::string BesideThisProgram(const std::string& name);
