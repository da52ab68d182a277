#include "TouchStream.h"

#include "ExitCodes.h"
#include "TouchLines.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

// How long one wait for a report may last: the longest the command takes to notice a stop request on
// a system where the request does not cut the wait short.
constexpr uint64_t kLongestWaitMs = 100;
constexpr uint64_t kMsPerSecond = 1000;
constexpr uint64_t kNeverMs = std::numeric_limits<uint64_t>::max();

}  // namespace

int StreamTouches(TouchReportSource& source, const TouchStreamRequest& request, const TouchStreamClock& clock,
                  TextSink& out, TextSink& err) {
    const TouchSourceFacts& facts = source.Facts();
    out.Write(request.json ? TouchHeaderJson(facts) : TouchHeaderText(facts));
    TouchScanAssembler assembler(facts.declaredMaximum.value_or(facts.contactsByLayout));
    const uint64_t endMs = request.seconds ? clock.sinceStart() + *request.seconds * kMsPerSecond : kNeverMs;
    while (!clock.stopRequested()) {
        const uint64_t now = clock.sinceStart();
        if (now >= endMs) break;
        const uint64_t wait = std::min(kLongestWaitMs, endMs - now);
        const TouchSourceEvent event = source.Next(std::chrono::milliseconds(wait));
        if (clock.stopRequested()) break;  // nothing that came after the user's stop is shown
        TouchReportOutcome outcome;
        switch (event.kind) {
        case TouchSourceEvent::Kind::Quiet: continue;
        case TouchSourceEvent::Kind::Failed:
            err.Write("the frame's touch reports stopped: " + DescribeError(event.error) + "\n");
            return kExitNoAnswer;
        case TouchSourceEvent::Kind::Unreadable: outcome = assembler.Drop(event.fault); break;
        case TouchSourceEvent::Kind::Report: outcome = assembler.Take(event.values); break;
        }
        if (!outcome.diagnostic.empty()) err.Write("touch report: " + outcome.diagnostic + "\n");
        if (outcome.scan)
            out.Write(request.json ? TouchScanJson(clock.sinceStart(), *outcome.scan)
                                   : TouchScanText(clock.sinceStart(), *outcome.scan));
    }
    return kExitSuccess;
}
