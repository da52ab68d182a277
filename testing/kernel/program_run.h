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

// How long a program may run before it counts as hung, and is killed: the command line's runs in the
// kernel test end within seconds; Wine and the calibration screen in the emulated machine take up to a
// minute on a loaded machine (Wine's first start alone about 40 s).
inline constexpr std::chrono::seconds kProgramTimeLimit{20};
inline constexpr std::chrono::seconds kEmulatedDesktopTimeLimit{180};

struct ProgramRun {
    int exitCode = -1;  // -1: it did not end by itself (a signal ended it)
    std::string out;
    std::string err;
    bool overran = false;  // it ran past its time limit, and was killed
};

// `arguments[0]` is the program's path. With `user`, it runs as that user (and group) id, as a user
// without root's rights does. `started` is told the program's process id as soon as it has one.
ProgramRun RunProgram(const std::vector<std::string>& arguments, std::optional<uid_t> user = std::nullopt,
                      const std::function<void(pid_t)>& started = {},
                      std::chrono::seconds timeLimit = kProgramTimeLimit);

// A program run to its end on a thread of its own while the caller goes on. One that still runs when
// this is destroyed (a check failed before it ended) is killed, so that a failure never waits for it.
class BackgroundProgram {
public:
    BackgroundProgram(std::vector<std::string> arguments, std::chrono::seconds timeLimit);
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
