#pragma once
// A program under test, started as a user starts it; it never outlives its owner.

#include "harness/environment_block.h"
#include "harness/unique_handle.h"

#include <windows.h>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct StartOptions {
    // Added to (or replacing) the harness's own environment. Under Wine these reach only the program's
    // Windows environment: its locale follows LC_ALL in the Unix environment the test itself runs in.
    std::vector<EnvironmentVariable> environment;
    // Empty: the program's own folder, where a double-click in the file manager starts it.
    std::filesystem::path workingDirectory;
    // The command line after the program's name, each argument quoted.
    std::vector<std::wstring> arguments{};
    // Files that receive the program's standard output and error (created anew); empty: not redirected.
    std::filesystem::path standardOutput{};
    std::filesystem::path standardError{};
};

class Process {
public:
    // Throws HarnessError when the program cannot be started.
    static Process Start(const std::filesystem::path& program, const StartOptions& options = {});

    Process(Process&&) noexcept = default;
    Process& operator=(Process&&) noexcept;
    // Ends the program if it is still running, so that a failed test leaves nothing behind.
    ~Process();

    DWORD Id() const { return m_id; }
    DWORD MainThreadId() const { return m_mainThreadId; }
    HANDLE Handle() const { return m_handle.Get(); }

    bool IsRunning() const;
    // The exit code once the program has ended, or nothing if it still runs after `timeout`.
    std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout) const;
    // Ends the program at once (TerminateProcess) and waits until it is gone.
    void Terminate();

private:
    Process(UniqueHandle handle, DWORD id, DWORD mainThreadId);

    UniqueHandle m_handle;
    DWORD m_id = 0;
    DWORD m_mainThreadId = 0;
};

}  // namespace e2e
