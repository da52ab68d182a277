// Runs a program to its end and keeps what it wrote and its exit code, as a script would see them.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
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
// without root's rights does. `started` is told the program's process id as soon as it has one.
ProgramRun RunProgram(const std::vector<std::string>& arguments, std::optional<uid_t> user = std::nullopt,
                      const std::function<void(pid_t)>& started = {});

// A program run to its end on a thread of its own while the caller goes on. One that still runs when
// this is destroyed (a check failed before it ended) is killed, so that a failure never waits for it.
class BackgroundProgram {
public:
    explicit BackgroundProgram(std::vector<std::string> arguments);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    bool Ended() const;
    // Its run once it has ended within `limit`; nothing while it still runs. Once only.
    std::optional<ProgramRun> WaitForEnd(std::chrono::milliseconds limit);

private:
    std::atomic<pid_t> m_pid{0};
    std::future<ProgramRun> m_run;
};

// The program beside the running one (they share a folder inside the virtual machine).
std::string BesideThisProgram(const std::string& name);
