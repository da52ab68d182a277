// `quenrick-cli touches` without its platform: the frame's scans from a touch report source, printed
// until the user stops the command or its time is up. Single-threaded: the command's own thread is the
// only one to read its source.
#pragma once

#include "TextSink.h"
#include "TouchReportSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct TouchStreamRequest {
    bool json = false;
    std::optional<unsigned> seconds;  // nullopt: until stopped
};

struct TouchStreamClock {
    std::function<uint64_t()> sinceStart;  // milliseconds since the command started
    std::function<bool()> stopRequested;   // the user asked to stop (Ctrl+C)
};

// Exit 0 once stopped or the time is up; 1 when the source fails (the error on `err`).
int StreamTouches(TouchReportSource& source, const TouchStreamRequest& request, const TouchStreamClock& clock,
                  TextSink& out, TextSink& err);

// What a platform's search for the frame's touch screen found: a source, or the exit code and why not.
struct TouchSourceOpening {
    std::unique_ptr<TouchReportSource> source;
    int exitCode = 0;
    std::string why;  // a line for standard error
};
