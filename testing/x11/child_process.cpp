/*
 * Starts a program with posix_spawn, waits for it with a time limit, and makes sure it is ended
 * and reaped. Start builds the arguments, environment and redirections, then hands the new pid to
 * a ChildProcess. From then on m_status tells whether the child has been reaped: WaitForExit sets
 * it once, and Signal and the destructor leave the pid alone after that, since the system may give
 * the number to another process.
 */
#include "child_process.h"

#include "harness/harness_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

constexpr std::chrono::milliseconds kWaitPoll{10};
constexpr int kSignalStatusBase = 128;

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        // Split at the first equals sign, so a value may hold more of them: "A=b=c" becomes name A
        // with value "b=c". An entry without one is dropped.
        if (equals != std::string::npos) merged[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            merged[name] = *value;
        } else {
            merged.erase(name);
        }
    }
    std::vector<std::string> block;
    for (const auto& [name, value] : merged) block.push_back(name + "=" + value);
    return block;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn
// call returns. The closing null is how the argument and environment arrays mark their end.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    void Redirect(int descriptor, const std::filesystem::path& file) {
        // With no action added, the child inherits the test's own descriptor.
        if (file.empty()) return;
        m_paths.push_back(file.string());
        posix_spawn_file_actions_addopen(&m_actions, descriptor, m_paths.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    const posix_spawn_file_actions_t* Get() const { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
    std::vector<std::string> m_paths;
};

// A child ended by SIGKILL (9) gives 137, as a shell reports it; a normal exit gives its own code.
int StatusCode(int status) { return WIFSIGNALED(status) ? kSignalStatusBase + WTERMSIG(status) : WEXITSTATUS(status); }

}  // namespace

ChildProcess ChildProcess::Start(const std::filesystem::path& program, const ChildOptions& options) {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> environment = MergedEnvironment(options.environment);
    FileActions actions;
    actions.Redirect(STDOUT_FILENO, options.standardOutput);
    actions.Redirect(STDERR_FILENO, options.standardError);
    std::vector<char*> argumentPointers = Pointers(argv);
    std::vector<char*> environmentPointers = Pointers(environment);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so strerror below takes that and not errno. The
    // path is used as given, without a search through PATH.
    const int error =
        posix_spawn(&pid, argv[0].c_str(), actions.Get(), nullptr, argumentPointers.data(), environmentPointers.data());
    if (error != 0) throw HarnessError("cannot start " + argv[0] + ": " + std::strerror(error));
    return ChildProcess(pid);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : m_pid(other.m_pid), m_status(other.m_status) {
    // A zero pid makes the destructor of the moved-from object do nothing, so the child has one
    // owner.
    other.m_pid = 0;
}

ChildProcess::~ChildProcess() {
    if (m_pid <= 0 || m_status) return;
    ::kill(m_pid, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this blocking wait ends; it also keeps the child
    // from staying behind as a zombie.
    int status = 0;
    ::waitpid(m_pid, &status, 0);
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Once a status is stored, later calls return it without waitpid, which would fail for a child
    // already reaped.
    while (!m_status) {
        int status = 0;
        // WNOHANG makes this return 0 at once while the child still runs. The deadline is tested
        // afterwards, so even a zero timeout checks once.
        const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
        if (ended == m_pid) {
            m_status = StatusCode(status);
            break;
        }
        // An interrupted call is no failure; the loop simply tries again.
        if (ended < 0 && errno != EINTR) throw HarnessError(std::string("waitpid failed: ") + std::strerror(errno));
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kWaitPoll);
    }
    return m_status;
}

void ChildProcess::Signal(int signal) const {
    if (!m_status) ::kill(m_pid, signal);
}

std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace e2e
