// quenrick-cli on Linux: the program's entry. Everything it decides is in RunCli; this file only hands
// it the arguments, the standard streams, the clock, the hidraw backend, the frame's lock and the files.

#include "CliProgram.h"
#include "HidBackend.h"
#include "LinuxFrameLock.h"
#include "OpenErrorHint.h"
#include "SessionFiles.h"
#include "SleepClock.h"
#include "StreamSink.h"
#include "TouchOpening.h"

#include <csignal>
#include <unistd.h>
#include <utility>

int main(int argc, char** argv) {
    // A reader that goes away (`quenrick-cli list | head`) must not end the program in the middle of
    // an exchange with the frame.
    std::signal(SIGPIPE, SIG_IGN);
    std::function<uint64_t()> sinceStart = MillisecondsFromNow();
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    SleepClock clock;
    CliPlatform platform{
        .listInterfaces = ListHidInterfaces,
        .openEnumerator = OpenHidEnumerator,
        .clock = clock,
        .sinceStart = std::move(sinceStart),
        .version = QUENRICK_VERSION_TEXT,
        .openErrorHint = OpenErrorHint,
        .frameLock = OpenSystemFrameLock,
        .openTouchSource = OpenSystemTouchSource,
        // Only `touches` asks it, and so only that command stays alive on Ctrl+C, to end as asked.
        .stopRequested =
            [] {
                static const std::function<bool()> stopped = StopOnInterrupt();
                return stopped();
            },
        .touchReport = LinuxTouchReportSystem(),
    };
    StreamSink out(STDOUT_FILENO);
    StreamSink err(STDERR_FILENO);
    return RunCli(arguments, platform, out, err);
}
