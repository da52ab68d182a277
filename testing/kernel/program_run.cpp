/*
 * Starts a program with its output on two pipes, gathers both until they close, then reaps the
 * child and reports its exit code. The background variant does the same on a thread of its own and
 * publishes the child's process id through an atomic, so that its destructor can kill a program
 * that still runs. The future carries the result, or the exception, back to the caller.
 */
#include "program_run.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr size_t kChunk = 4096;
constexpr int kExecFailed = 127;  // what a shell reports for a program it cannot start
constexpr auto kStartPoll = std::chrono::milliseconds(1);

// Milliseconds left until `deadline`, for poll; none once it has passed.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    // Rounded up, so that 0.4 ms left waits 1 ms: rounding down would give 0 and report a timeout
    // before the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Reads both pipes to their ends, whichever the program fills first. A program still running at
// `timeLimit` is killed, which closes its pipes.
void Drain(pid_t child, int outFd, int errFd, std::chrono::seconds timeLimit, ProgramRun& run) {
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    pollfd pipes[] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* texts[] = {&run.out, &run.err};
    // A pipe ends once no process holds its write end. RunProgram closes the parent's copies
    // before calling this; with them open, neither read would reach the end.
    size_t open = 2;
    while (open > 0) {
        // After the kill there is no time limit: what the program wrote before is still read, up
        // to the end of both pipes.
        const int ready = ::poll(pipes, 2, run.overran ? -1 : MillisecondsUntil(deadline));
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        if (ready == 0) {
            ::kill(child, SIGKILL);
            run.overran = true;
            continue;
        }
        for (size_t i = 0; i < 2; ++i) {
            // POLLHUP counts as well as POLLIN: a closed pipe may still hold data, and the read
            // that returns 0 is what marks its end.
            if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
            std::array<char, kChunk> chunk;
            const ssize_t got = ::read(pipes[i].fd, chunk.data(), chunk.size());
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ::close(pipes[i].fd);
                // poll skips a negative descriptor, so the finished pipe no longer wakes the loop.
                pipes[i].fd = -1;
                --open;
            } else {
                texts[i]->append(chunk.data(), static_cast<size_t>(got));
            }
        }
    }
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, std::optional<uid_t> user,
                      const std::function<void(pid_t)>& started, std::chrono::seconds timeLimit) {
    int out[2];
    int err[2];
    // Close-on-exec keeps these descriptors out of the started programs; the dup2 copies on stdout
    // and stderr do not inherit the flag and stay open.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Built before the fork, because allocating memory in the child is not safe when other threads
    // exist. The pointers borrow from `arguments`, and execv needs the null at the end.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Only calls that are safe after fork, up to exec.
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // The user id goes last: once it is given up, the process may no longer change its groups.
        if (user && (::setgroups(0, nullptr) != 0 || ::setgid(*user) != 0 || ::setuid(*user) != 0))
            ::_exit(kExecFailed);
        ::execv(argv[0], argv.data());
        ::_exit(kExecFailed);
    }
    ::close(out[1]);
    ::close(err[1]);
    if (started) started(child);
    ProgramRun run;
    Drain(child, out[0], err[0], timeLimit, run);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A program that returns 3 gives 3; one ended by SIGKILL gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The thread may store the process id at once, so m_pid must be initialised before m_run: keep
// their order in the class.
BackgroundProgram::BackgroundProgram(std::vector<std::string> arguments, std::chrono::seconds timeLimit)
    : m_run(std::async(std::launch::async, [this, arguments = std::move(arguments), timeLimit] {
          return RunProgram(
              arguments, std::nullopt, [this](pid_t pid) { m_pid.store(pid); }, timeLimit);
      })) {}

BackgroundProgram::~BackgroundProgram() {
    // The run has been taken by WaitForEnd, so the program has ended and there is nothing to kill.
    if (!m_run.valid()) return;
    // The thread has forked or thrown by the time its pid is known or its run is ready.
    while (!Ended() && m_pid.load() == 0) std::this_thread::sleep_for(kStartPoll);
    if (!Ended()) ::kill(m_pid.load(), SIGKILL);
    m_run.wait();
}

bool BackgroundProgram::Ended() const {
    return !m_run.valid() || m_run.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<ProgramRun> BackgroundProgram::WaitForEnd(std::chrono::milliseconds limit) {
    if (m_run.wait_for(limit) != std::future_status::ready) return std::nullopt;
    // Passes on an exception that RunProgram threw, and leaves the future invalid, which Ended
    // reads as ended.
    return m_run.get();
}

// Resolved from the running executable, so the current folder does not matter.
std::string BesideThisProgram(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}
