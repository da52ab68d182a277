/*
 * Runs one command and turns its outcome into an exit code. RunCli parses the arguments and picks
 * the path: help and version are answered on the spot, the listing, the touch stream and the touch
 * report have their own functions, and the remaining commands go through RunDeviceCommand. That
 * one finds the frame, takes its lock and hands the interface, traced or not, to RunOnFrame. Lock
 * refusals and traces go to `err`, apart from the results on `out`.
 */
#include "CliProgram.h"

#include "CommandLine.h"
#include "DeviceInfoFields.h"
#include "Discovery.h"
#include "Exchanges.h"
#include "ExitCodes.h"
#include "FrameHolding.h"
#include "InfoReport.h"
#include "ListReport.h"
#include "TracingHidInterface.h"

#include <atomic>
#include <chrono>
#include <optional>

namespace {

constexpr const char* kNoFrameFound = "no frame found; `quenrick-cli list` tells what each HID interface is\n";

// Nothing stops a command's exchange early: Ctrl+C ends the whole process.
const std::atomic<bool> kNeverStopped{false};

int RunList(CliPlatform& platform, TextSink& out) {
    const HidInterfaceListing listing = platform.listInterfaces();
    // The listing is written either way; the exit code alone tells whether a frame was in it.
    out.Write(FormatListing(listing, platform.openErrorHint));
    return ListingHasFrame(listing) ? kExitSuccess : kExitNoFrame;
}

int RunOnFrame(const CliRequest& request, HidInterface& frame, CliPlatform& platform, TextSink& out, TextSink& err) {
    switch (request.command) {
    case CliCommand::Probe: {
        const std::optional<uint8_t> value = RunConnectProbe(frame, platform.clock, kNeverStopped);
        // The optional is tested for presence, not for its value: an answer of 0 prints "0" and
        // counts as success.
        out.Write(value ? std::to_string(*value) + "\n" : "no answer\n");
        return value ? kExitSuccess : kExitNoAnswer;
    }
    case CliCommand::Info: {
        const std::optional<std::u16string> information = RunDeviceInfoQuery(frame, platform.clock, kNeverStopped);
        const std::optional<DeviceInfoFields> fields = information ? DecodeDeviceInfo(*information) : std::nullopt;
        // An answer that did not come and one that cannot be decoded end alike. With --json the
        // words go to `err`, so that a reader of `out` gets JSON or nothing.
        if (!fields) {
            (request.json ? err : out).Write("no answer\n");
            return kExitNoAnswer;
        }
        out.Write(request.json ? FormatInfoJson(*fields) : FormatInfoText(*fields));
        return kExitSuccess;
    }
    case CliCommand::Reset: {
        const bool acknowledged =
            RunCalibrationReset(frame, platform.clock, kNeverStopped) == ResetOutcome::Acknowledged;
        out.Write(acknowledged ? "reset acknowledged\n" : "reset not acknowledged\n");
        return acknowledged ? kExitSuccess : kExitNoAnswer;
    }
    default: return kExitUsage;
    }
}

int RunDeviceCommand(const CliRequest& request, CliPlatform& platform, TextSink& out, TextSink& err) {
    // Declared before the frame, so it is destroyed after it.
    std::unique_ptr<HidEnumerator> interfaces = platform.openEnumerator();
    const std::unique_ptr<HidInterface> frame = FindFrameInterface(*interfaces);
    if (!frame) {
        err.Write(kNoFrameFound);
        return kExitNoFrame;
    }
    // Declared after the frame, so it is destroyed first: the lock is let go before the interface
    // closes.
    const CommandHold taken = HoldFrameForCommand(platform.frameLock, *frame);  // let go as the command ends
    // The refusal is looked at before the hold: a missing hold means a busy frame only once an
    // error has been ruled out.
    if (!taken.refusal.Ok()) {
        err.Write("the frame's lock is refused to this program: error " + std::to_string(taken.refusal.Code()) + " (" +
                  taken.refusal.Words() + ")\n");
        return kExitRefused;
    }
    if (!taken.hold) {
        err.Write("the frame is busy with another program\n");
        return kExitBusy;
    }
    if (!request.trace) return RunOnFrame(request, *frame, platform, out, err);
    TracingHidInterface traced(*frame, err, platform.sinceStart);
    return RunOnFrame(request, traced, platform, out, err);
}

// Reading input reports is no exchange with the frame: the touches take no frame lock, and another
// program may calibrate meanwhile. The frame's interface is closed once its touch screen is open.
int RunTouches(const CliRequest& request, CliPlatform& platform, TextSink& out, TextSink& err) {
    // Checked before discovery, so a system without a reader opens no interface.
    if (!platform.openTouchSource) {
        err.Write("touches: this system's reader of the frame's touch reports is not there yet\n");
        return kExitNoFrame;
    }
    // Declared outside the block so that the source outlives the enumerator and the frame, which
    // both go at its closing brace.
    TouchSourceOpening opening;
    {
        std::unique_ptr<HidEnumerator> interfaces = platform.openEnumerator();
        const std::unique_ptr<HidInterface> frame = FindFrameInterface(*interfaces);
        if (!frame) {
            err.Write(kNoFrameFound);
            return kExitNoFrame;
        }
        opening = platform.openTouchSource(*frame);
    }
    if (!opening.source) {
        err.Write(opening.why + "\n");
        return opening.exitCode;
    }
    // Calling an empty std::function throws, so a platform without stopRequested gets one that
    // always answers false.
    const TouchStreamClock clock{platform.sinceStart,
                                 platform.stopRequested ? platform.stopRequested : [] { return false; }};
    return StreamTouches(*opening.source, TouchStreamRequest{request.json, request.seconds}, clock, out, err);
}

}  // namespace

std::function<uint64_t()> MillisecondsFromNow() {
    // The start is captured by value, so each returned function counts from its own zero; a steady
    // clock does not jump when the system's time is set.
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    };
}

int RunCli(const std::vector<std::string>& arguments, CliPlatform& platform, TextSink& out, TextSink& err) {
    const std::optional<CliRequest> request = ParseCommandLine(arguments);
    if (!request) {
        err.Write(UsageText());
        return kExitUsage;
    }
    switch (request->command) {
    case CliCommand::Help: out.Write(UsageText()); return kExitSuccess;
    case CliCommand::Version: out.Write("quenrick-cli " + platform.version + "\n"); return kExitSuccess;
    case CliCommand::List: return RunList(platform, out);
    case CliCommand::Touches: return RunTouches(*request, platform, out, err);
    case CliCommand::TouchReport:
        return RunTouchReport(TouchReportRequest{request->session, request->thresholds, request->record},
                              platform.touchReport, platform.version, out, err);
    default: return RunDeviceCommand(*request, platform, out, err);
    }
}
