// The command-line program without its platform: it parses the arguments, runs one command on the
// device core and returns the exit code. The Windows entry gives it the system (or the simulated
// frame), the console and the version resource.
#pragma once

#include "Clock.h"
#include "FrameLock.h"
#include "HidInterface.h"
#include "HidListing.h"
#include "TextSink.h"
#include "TouchReport.h"
#include "TouchStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct CliPlatform {
    std::function<HidInterfaceListing()> listInterfaces;
    std::function<std::unique_ptr<HidEnumerator>()> openEnumerator;
    Clock& clock;                          // the exchanges' pauses
    std::function<uint64_t()> sinceStart;  // milliseconds since the program started, for --trace
    std::string version;                   // "1.0.0.1"
    ErrorHint openErrorHint = {};          // `list`: advice for an error that kept a frame's interface closed
    // The frame's lock that every program of the machine shares; empty: the commands take none.
    FrameLockMaker frameLock{};
    // `touches`: the touch screen of the frame discovery found, on its own node or device; empty on a
    // system whose reader is still to come.
    std::function<TouchSourceOpening(HidInterface& frame)> openTouchSource{};
    // `touches`: the user asked the command to stop (Ctrl+C).
    std::function<bool()> stopRequested{};
    // `touch-report`: the files and the clock.
    TouchReportSystem touchReport{};
};

// Milliseconds since this call, for CliPlatform::sinceStart: call it first thing in the program's entry.
std::function<uint64_t()> MillisecondsFromNow();

// `arguments` are those after the program's name, UTF-8.
int RunCli(const std::vector<std::string>& arguments, CliPlatform& platform, TextSink& out, TextSink& err);
