/*
 * Judges a recorded touch session again and reports the result. RunTouchReport checks the request,
 * reads and parses the session, measures it, writes the record if one is asked for and prints the
 * verdicts last. Each failing step writes one line to the error sink and returns its exit code at
 * once, so the verdicts reach the output only when the steps before them succeeded. The helpers
 * above it only build that text.
 */
#include "TouchReport.h"

#include "ExitCodes.h"
#include "TouchMeasures.h"
#include "TouchRecord.h"
#include "TouchSession.h"

#include <cstdio>

namespace {

// The columns of the verdicts' table.
constexpr int kNameWidth = 18;
constexpr int kValueWidth = 16;

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string shown = text;
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

// Text longer than the column is kept whole, and the added space still separates it from the next
// column.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text + " ";
}

const char* BoundWords(Bound bound) { return bound == Bound::AtLeast ? "at least" : "at most"; }

const char* ScaleSentence(TouchScale::Source source) {
    switch (source) {
    case TouchScale::Source::Frame: return "millimetres from the frame's own extent";
    case TouchScale::Source::Screen: return "millimetres from the screen's size";
    case TouchScale::Source::None: return "no millimetres: the frame declares no extent";
    }
    return "";
}

std::string VerdictsText(const TouchSession& session, const TouchResults& results) {
    char ids[32];
    std::snprintf(ids, sizeof ids, "%04X:%04X", session.frame.vendorId, session.frame.productId);
    std::string text = "frame " + std::string(ids) + ", " + ScaleSentence(results.scale.source) + "\n";
    for (const Measure& m : results.measures) {
        // A measure without a value shows "-" and no unit, yet its threshold and verdict are still
        // printed.
        const std::string value = m.value ? Number(*m.value) + " " + m.unit : "-";
        text += Padded(m.name, kNameWidth) + Padded(value, kValueWidth) + BoundWords(m.bound) + " " +
                Number(m.threshold) + " " + m.unit + ": " + VerdictName(m.verdict);
        for (const std::string& detail : m.details) text += "; " + detail;
        text += "\n";
    }
    return text + "overall: " + VerdictName(results.overall) + "\n";
}

}  // namespace

int RunTouchReport(const TouchReportRequest& request, const TouchReportSystem& system, const std::string& version,
                   TextSink& out, TextSink& err) {
    // The three functions are checked together before anything is read, since calling an empty one
    // later would throw. The clock and the writer are required even when no record is asked for.
    if (!system.readFile || !system.writeNewFile || !system.utcSeconds) {
        err.Write("touch-report: this system's reading of sessions is not there yet\n");
        return kExitUsage;
    }
    Thresholds thresholds;
    // Overrides are applied in the order given and before the session is opened, so a bad
    // assignment ends the command without reading a file that may be large.
    for (const std::string& assignment : request.thresholds) {
        if (std::string why = thresholds.Override(assignment); !why.empty()) {
            err.Write("touch-report: " + why + "\n");
            return kExitUsage;
        }
    }
    // Missing contents mean failure; tooLarge then chooses between a fixed phrase and the system's
    // own words.
    const FileRead read = system.readFile(request.session, kMostSessionBytes);
    if (!read.contents) {
        err.Write("touch-report: " + request.session + ": " +
                  (read.tooLarge ? "larger than any session" : read.error.Words()) + "\n");
        return kExitNoInput;
    }
    const LoadedSession loaded = LoadTouchSession(*read.contents);
    if (!loaded.session) {
        err.Write("touch-report: " + request.session + ": " + loaded.error + "\n");
        return kExitBadSession;
    }
    const TouchResults results = MeasureTouchSession(*loaded.session, thresholds, std::nullopt);
    // The record comes before the verdicts, so a script that finds verdicts on the output can rely
    // on the requested record having been written without a reported error.
    if (request.record) {
        const RecordContext context{version, UtcText(system.utcSeconds()), std::nullopt, std::nullopt};
        const NewFileWrite written =
            system.writeNewFile(*request.record, TouchRecordJson(*loaded.session, results, context));
        // Tested before the general error so that a file already there gets its own message and
        // the usage exit code, not the one for a failed write.
        if (written.existed) {
            err.Write("touch-report: " + *request.record + " is there already; a record never replaces a file\n");
            return kExitUsage;
        }
        if (!written.error.Ok()) {
            err.Write("touch-report: " + *request.record + ": error " + std::to_string(written.error.Code()) + " (" +
                      written.error.Words() + ")\n");
            return kExitCannotCreate;
        }
    }
    out.Write(VerdictsText(*loaded.session, results));
    // Any overall verdict other than Pass gives the failure code, although the record and the
    // verdicts have been written by then.
    return results.overall == Verdict::Pass ? kExitSuccess : kExitFailed;
}
