/*
 * Starts a program with CreateProcessW and holds its process handle, so that the program ends with
 * the object that owns it. Start builds the environment block, the command line and the standard
 * streams, then hands the new process's handle and ids to a Process. The destructor and move
 * assignment go through Terminate, which acts only while IsRunning holds. A moved-from Process has
 * a null handle, which IsRunning and WaitForExit take as nothing to wait for.
 */
#include "harness/process.h"

#include "harness/harness_error.h"

#include <string>

namespace e2e {
namespace {

// Distinguishes a program the harness ended from one that ended by itself.
constexpr UINT kTerminatedExitCode = 0xE2E;
// TerminateProcess only starts the ending; a later test must not meet the program's windows.
constexpr std::chrono::milliseconds kTerminationTimeout{5000};

// Negative durations become 0, a check without waiting; cast directly, -1 ms would turn into
// INFINITE.
DWORD ToWaitMilliseconds(std::chrono::milliseconds duration) {
    return duration.count() <= 0 ? 0 : static_cast<DWORD>(duration.count());
}

// A file the started program inherits as a standard stream; null when none is asked for.
UniqueHandle InheritableFile(const std::filesystem::path& path) {
    if (path.empty()) return UniqueHandle();
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Taken before the message is built, since converting the path may change the thread's
        // last error.
        const DWORD error = GetLastError();
        ThrowWin32Error("CreateFileW of " + path.string(), error);
    }
    return UniqueHandle(file);
}

}  // namespace

Process Process::Start(const std::filesystem::path& program, const StartOptions& options) {
    // A bare file name has no parent path; CreateProcessW then gets null and the program starts in
    // the harness's current directory.
    const std::filesystem::path workingDirectory =
        options.workingDirectory.empty() ? program.parent_path() : options.workingDirectory;
    std::wstring environment = EnvironmentBlockWith(options.environment);
    // CreateProcessW may write into the command line, so it gets a buffer of its own.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    for (const std::wstring& argument : options.arguments) commandLine += L" \"" + argument + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const UniqueHandle output = InheritableFile(options.standardOutput);
    // The two options must name different files: the first handle shares reading only, so a second
    // open for writing fails.
    const UniqueHandle error = InheritableFile(options.standardError);
    const bool redirected = output.Get() != nullptr || error.Get() != nullptr;
    if (redirected) {
        // The flag applies to all three streams, so those without a file get the harness's own
        // handles.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output.Get() ? output.Get() : GetStdHandle(STD_OUTPUT_HANDLE);
        startup.hStdError = error.Get() ? error.Get() : GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, redirected, CREATE_UNICODE_ENVIRONMENT,
                        environment.data(), workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup,
                        &started)) {
        const DWORD error = GetLastError();
        ThrowWin32Error("CreateProcessW of " + program.string(), error);
    }
    const UniqueHandle mainThread(started.hThread);
    return Process(UniqueHandle(started.hProcess), started.dwProcessId, started.dwThreadId);
}

Process::Process(UniqueHandle handle, DWORD id, DWORD mainThreadId)
    : m_handle(std::move(handle)), m_id(id), m_mainThreadId(mainThreadId) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        // Dropping the handle alone would leave the old program running.
        Terminate();
        m_handle = std::move(other.m_handle);
        m_id = other.m_id;
        m_mainThreadId = other.m_mainThreadId;
    }
    return *this;
}

Process::~Process() { Terminate(); }

bool Process::IsRunning() const {
    // The exit code would not do as a test: a program may end with 259, the value of STILL_ACTIVE.
    return m_handle.Get() != nullptr && WaitForSingleObject(m_handle.Get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::WaitForExit(std::chrono::milliseconds timeout) const {
    if (m_handle.Get() == nullptr ||
        WaitForSingleObject(m_handle.Get(), ToWaitMilliseconds(timeout)) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(m_handle.Get(), &exitCode)) {
        return std::nullopt;
    }
    return exitCode;
}

void Process::Terminate() {
    if (IsRunning()) {
        TerminateProcess(m_handle.Get(), kTerminatedExitCode);
        // The handle stays open afterwards, so WaitForExit can still report the exit code.
        WaitForSingleObject(m_handle.Get(), ToWaitMilliseconds(kTerminationTimeout));
    }
}

}  // namespace e2e
