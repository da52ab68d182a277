/*
 * Runs an X server as a child process and keeps its process id and display name. The two public
 * starters only build a command line; Start adds -displayfd, spawns the program with a pipe and
 * waits for the display number to come back through it, so an XServer exists only after its server
 * has reported. Destruction ends the process and waits for it.
 */
#include "x_server.h"

#include "harness/harness_error.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace e2e {
namespace {

// Starting a server takes well under a second; a loaded machine gets ample slack.
constexpr std::chrono::milliseconds kStartTimeout{20000};
constexpr int kDisplayNumberFromFd = 3;

// The display number the server writes once it accepts clients, or -1 when it ended or did not in time.
int ReadDisplayNumber(int descriptor) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // The newline marks the number as complete: "1" followed by "2\n" is display 12, not 1. The
    // time left is worked out anew each round, so signals and short reads do not stretch the
    // limit.
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return -1;
        pollfd watch{descriptor, POLLIN, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return -1;
        char chunk[16];
        const ssize_t read = ::read(descriptor, chunk, sizeof chunk);
        // Zero is end of file: the server ended without reporting. It can be seen because Start
        // closes its own copy of the write end before reading.
        if (read <= 0) return -1;
        text.append(chunk, static_cast<size_t>(read));
    }
    return std::stoi(text);
}

void StopServer(int pid) {
    // A pid of 0 would make kill signal the caller's whole process group. The wait after the
    // signal reaps the child, so no zombie remains.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace

XServer XServer::Start(std::vector<std::string> command) {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) throw HarnessError("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server writes its display number to the descriptor -displayfd names; nothing else is inherited.
    posix_spawn_file_actions_adddup2(&actions, channel[1], kDisplayNumberFromFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    command.insert(command.end(), {"-displayfd", std::to_string(kDisplayNumberFromFd)});
    std::vector<char*> argv;
    // The pointers lead into the strings of `command`, which must stay unchanged until the spawn.
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    if (error != 0) {
        ::close(channel[0]);
        throw HarnessError("cannot start " + command[0] + ": " + std::strerror(error));
    }
    const int number = ReadDisplayNumber(channel[0]);
    ::close(channel[0]);
    if (number < 0) {
        // After a timeout the process may still be running, and no XServer owns it yet.
        StopServer(pid);
        throw HarnessError(command[0] + " did not start");
    }
    std::string display = ":";
    display += std::to_string(number);  // GCC 12 takes ":" + std::to_string() for an overlapping copy (-Wrestrict)
    return XServer(pid, std::move(display));
}

XServer XServer::StartXvfb(int width, int height, const std::vector<std::string>& extra) {
    std::vector<std::string> command{
        "Xvfb", "-screen",   "0",   std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-br",  "-nolisten", "tcp", "-noreset"};
    command.insert(command.end(), extra.begin(), extra.end());
    return Start(std::move(command));
}

XServer XServer::StartXorg(const std::filesystem::path& configuration, const std::filesystem::path& logFile) {
    return Start({"Xorg", "-config", configuration.string(), "-logfile", logFile.string(), "-br", "-nolisten", "tcp",
                  "-noreset", "-quiet"});
}

XServer::XServer(XServer&& other) noexcept : m_pid(other.m_pid), m_display(std::move(other.m_display)) {
    // Leaves the moved-from object nothing to stop, so the server is ended once.
    other.m_pid = 0;
}

XServer::~XServer() { StopServer(m_pid); }

}  // namespace e2e
