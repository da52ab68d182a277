// The touch test's measures, each a pure function of the session. Those that need the test's steps (a
// held point, a guided line, a count of fingers) are not measured for a plain recording; those in
// millimetres are not measured where neither the frame nor the caller gives a size.
#pragma once

#include "TouchCoverage.h"
#include "TouchScale.h"
#include "TouchSession.h"
#include "TouchThresholds.h"

#include <optional>
#include <string>
#include <vector>

// The largest movement of a finger held on a point, from where it was on average, in mm.
std::optional<double> HoldJitterMm(const TouchSession& session, const TouchScale& scale);

// The largest distance of a guided trace from its fitted straight line, in mm, where the trace is in the
// edge band and where it is not; nullopt where no trace went.
struct Linearity {
    std::optional<double> centreMm;
    std::optional<double> edgeMm;
};
Linearity LineDeviations(const TouchSession& session, const TouchScale& scale, double edgeBandMm);

// The most fingers down in one scan.
int64_t MostContactsAtOnce(const TouchSession& session);

// The most contacts down at once beyond the fingers a step asks for.
std::optional<int64_t> MostGhosts(const TouchSession& session);

// A finger that stays down but whose id changes: its contact goes without a lift and a new id appears
// in the same scan where it was.
std::optional<int64_t> IdChanges(const TouchSession& session, const TouchScale& scale);

// The report rate of the slowest contact: its median interval, from the frame's scan time where it has
// one, else from the arrival times.
std::optional<double> SlowestReportRateHz(const TouchSession& session);

enum class Verdict { Pass, Fail, NotMeasured };

struct Measure {
    std::string name;  // the threshold's name
    std::optional<double> value;
    double threshold = 0;
    const char* unit = "";
    Bound bound = Bound::AtMost;
    Verdict verdict = Verdict::NotMeasured;
    std::vector<std::string> details;  // the dead lines by name
};

struct TouchResults {
    TouchScale scale;
    Coverage coverage;
    std::vector<Measure> measures;
    Verdict overall = Verdict::Pass;  // fails when one measure fails; not measured alone never fails
};

TouchResults MeasureTouchSession(const TouchSession& session, const Thresholds& thresholds,
                                 std::optional<SizeMm> screen);
