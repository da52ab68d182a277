// quenrick-cli on Linux: the program's entry. Everything it decides is in RunCli; this file only hands
// it the arguments, the standard streams, the clock and the hidraw backend.

#include "CliProgram.h"
#include "ErrnoWords.h"
#include "HidBackend.h"
#include "SleepClock.h"
#include "StreamSink.h"

#include <chrono>
#include <csignal>
#include <unistd.h>

int main(int argc, char** argv) {
    // A reader that goes away (`quenrick-cli list | head`) must not end the program in the middle of
    // an exchange with the frame.
    std::signal(SIGPIPE, SIG_IGN);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    SleepClock clock;
    CliPlatform platform{
        ListHidInterfaces,
        OpenHidEnumerator,
        clock,
        [start] {
            return static_cast<uint64_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                    .count());
        },
        ErrnoWords,
        QUENRICK_VERSION_TEXT,
        OpenErrorHint,
    };
    StreamSink out(STDOUT_FILENO);
    StreamSink err(STDERR_FILENO);
    return RunCli(arguments, platform, out, err);
}
