#pragma once
// A Linux program under test, started as from a shell; it never outlives its owner.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

struct ChildOptions {
    std::vector<std::string> arguments;  // after the program's name
    // Set in (or, with no value, taken out of) the test's own environment.
    std::map<std::string, std::optional<std::string>> environment;
    // Files that receive standard output and error (created anew); empty: the test's own.
    std::filesystem::path standardOutput{};
    std::filesystem::path standardError{};
};

class ChildProcess {
public:
    // Throws HarnessError when the program cannot be started.
    static ChildProcess Start(const std::filesystem::path& program, const ChildOptions& options = {});

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Kills the program if it still runs, and reaps it.
    ~ChildProcess();

    pid_t Id() const { return m_pid; }
    // The exit status once the program has ended (128 + the signal for one a signal ended), or nothing if
    // it still runs after `timeout`.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    void Signal(int signal) const;

private:
    explicit ChildProcess(pid_t pid) : m_pid(pid) {}

    pid_t m_pid;
    std::optional<int> m_status;
};

// The whole of a text file; empty when there is none.
std::string ReadTextFile(const std::filesystem::path& file);

}  // namespace e2e
