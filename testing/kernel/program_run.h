// Runs a program to its end and keeps what it wrote and its exit code, as a script would see them.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

struct ProgramRun {
    int exitCode = -1;  // -1: it did not end by itself (a signal ended it)
    std::string out;
    std::string err;
};

// `arguments[0]` is the program's path. With `user`, it runs as that user (and group) id, as a user
// without root's rights does.
ProgramRun RunProgram(const std::vector<std::string>& arguments, std::optional<uid_t> user = std::nullopt);

// The program beside the running one (they share a folder inside the virtual machine).
std::string BesideThisProgram(const std::string& name);
