/*
 * Turns a recorded session into judged measures. The scale to millimetres and the coverage come
 * first, then each measure is worked out from the scans on its own, with the test's steps choosing
 * the scans where a measure depends on them. A measure that cannot be taken is passed on as an
 * empty value, which Judged leaves as not measured, so missing data is not mistaken for a zero.
 * The overall verdict is drawn last, from the finished list.
 */
#include "TouchMeasures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// The frame's scan time counts 100 µs, as digitizers do.
constexpr double kScanTimeUnitsPerMs = 10;
constexpr double kMsPerSecond = 1000;
// A contact's rate needs a few intervals to be more than chance.
constexpr size_t kFewestIntervals = 3;
// A line is fitted through at least this many points.
constexpr size_t kFewestLinePoints = 3;
// A new id this close to where a contact went without lifting is the same finger.
constexpr double kSameFingerMm = 5.0;

double Distance(PointMm a, PointMm b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Both ends belong to the step, and the times compared are arrival times, not the frame's scan
// time.
bool During(const SessionScan& scan, const StepMark& step) {
    return scan.timeMs >= step.fromMs && scan.timeMs <= step.toMs;
}

// Each finger's positions while down during the step, in mm.
std::map<int64_t, std::vector<PointMm>> TracesDuring(const TouchSession& session, const StepMark& step,
                                                     const TouchScale& scale) {
    // An id gets an entry only with its first point, so no trace is empty; HoldJitterMm divides by
    // the trace's size and relies on that.
    std::map<int64_t, std::vector<PointMm>> traces;
    for (const SessionScan& scan : session.scans) {
        if (!During(scan, step)) continue;
        for (const TouchContact& contact : scan.scan.contacts)
            if (contact.tip) traces[contact.id].push_back(scale.At(contact.x, contact.y));
    }
    return traces;
}

int64_t DownIn(const SessionScan& scan) {
    return std::count_if(scan.scan.contacts.begin(), scan.scan.contacts.end(),
                         [](const TouchContact& c) { return c.tip; });
}

// The line through the points' centre along their principal direction; each point's distance from it.
std::vector<double> DistancesFromFittedLine(const std::vector<PointMm>& points) {
    PointMm centre;
    for (const PointMm& p : points) centre = PointMm{centre.x + p.x, centre.y + p.y};
    centre = PointMm{centre.x / double(points.size()), centre.y / double(points.size())};
    // The sums are not divided by the number of points, as the angle depends only on their
    // proportions.
    double xx = 0, xy = 0, yy = 0;
    for (const PointMm& p : points) {
        xx += (p.x - centre.x) * (p.x - centre.x);
        xy += (p.x - centre.x) * (p.y - centre.y);
        yy += (p.y - centre.y) * (p.y - centre.y);
    }
    // The angle of the direction in which the points spread most. Unlike a fit of y over x this
    // also works for a vertical line: with every x equal, xx and xy are 0, the angle is 90 degrees
    // and the normal lies along X. Points that all coincide give angle 0 and distances of 0.
    const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
    const double normalX = -std::sin(angle);
    const double normalY = std::cos(angle);
    // In the order of the points: LineDeviations pairs the two lists by index.
    std::vector<double> distances;
    for (const PointMm& p : points)
        distances.push_back(std::abs((p.x - centre.x) * normalX + (p.y - centre.y) * normalY));
    return distances;
}

// The first value is taken whatever it is; without a call the optional stays empty, meaning not
// measured.
void KeepLargest(std::optional<double>& largest, double value) { largest = std::max(largest.value_or(value), value); }

// Scan times of 1000 and 1080 give 8 ms. The arrival times are used when either scan time is
// absent or the count has not risen, as after it starts again from a low value.
double IntervalMs(const SessionScan& before, const SessionScan& after) {
    if (before.scan.scanTime && after.scan.scanTime && *after.scan.scanTime > *before.scan.scanTime)
        return double(*after.scan.scanTime - *before.scan.scanTime) / kScanTimeUnitsPerMs;
    return double(after.timeMs - before.timeMs);
}

// Takes a copy because nth_element reorders the values, which must not be empty. For an even
// number it gives the upper of the middle two: 10 for 4, 8, 10 and 12.
double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The limit is passed apart from the threshold because the caller may raise it, as for the
// contacts. A value equal to the limit passes in either direction.
Measure Judged(Threshold threshold, double limit, std::optional<double> value) {
    const ThresholdEntry& entry = EntryOf(threshold);
    Measure measure{entry.name, value, limit, entry.unit, entry.bound, Verdict::NotMeasured, {}};
    if (value) {
        const bool within = entry.bound == Bound::AtMost ? *value <= limit : *value >= limit;
        measure.verdict = within ? Verdict::Pass : Verdict::Fail;
    }
    return measure;
}

std::optional<double> AsNumber(std::optional<int64_t> value) {
    return value ? std::optional<double>(double(*value)) : std::nullopt;
}

}  // namespace

// Each finger is compared with its own average within one step, and the largest distance over all
// holds remains. Points at x 10.0, 10.2 and 10.4 on one row average 10.2 and give 0.2. Without a
// hold step, or without a contact during one, the result is nullopt.
std::optional<double> HoldJitterMm(const TouchSession& session, const TouchScale& scale) {
    if (!scale.Known()) return std::nullopt;
    std::optional<double> largest;
    for (const StepMark& step : session.steps) {
        if (step.kind != StepMark::Kind::Hold) continue;
        for (const auto& [id, trace] : TracesDuring(session, step, scale)) {
            PointMm mean;
            for (const PointMm& p : trace) mean = PointMm{mean.x + p.x, mean.y + p.y};
            mean = PointMm{mean.x / double(trace.size()), mean.y / double(trace.size())};
            for (const PointMm& p : trace) KeepLargest(largest, Distance(p, mean));
        }
    }
    return largest;
}

Linearity LineDeviations(const TouchSession& session, const TouchScale& scale, double edgeBandMm) {
    Linearity linearity;
    if (!scale.Known()) return linearity;
    for (const StepMark& step : session.steps) {
        if (step.kind != StepMark::Kind::Line) continue;
        for (const auto& [id, trace] : TracesDuring(session, step, scale)) {
            // Two points always lie on their own line and would report a perfect 0.
            if (trace.size() < kFewestLinePoints) continue;
            const std::vector<double> distances = DistancesFromFittedLine(trace);
            // The line is fitted through the whole trace, but each point is sorted by its own
            // place, so one trace can add to both the edge and the centre.
            for (size_t i = 0; i < trace.size(); ++i)
                KeepLargest(scale.FromEdge(trace[i]) < edgeBandMm ? linearity.edgeMm : linearity.centreMm,
                            distances[i]);
        }
    }
    return linearity;
}

int64_t MostContactsAtOnce(const TouchSession& session) {
    int64_t most = 0;
    for (const SessionScan& scan : session.scans) most = std::max(most, DownIn(scan));
    return most;
}

std::optional<int64_t> MostGhosts(const TouchSession& session) {
    std::optional<int64_t> most;
    for (const StepMark& step : session.steps) {
        if (step.kind == StepMark::Kind::Cover) continue;
        // Having one such step is enough to be measured, and 0 is the floor: three contacts where
        // two fingers are asked for give 1, while a single contact gives 0, not -1.
        most = most.value_or(0);
        for (const SessionScan& scan : session.scans)
            if (During(scan, step)) most = std::max(*most, DownIn(scan) - step.fingers);
    }
    return most;
}

// Compares each scan with the one directly before it, so an id that appears a scan later than the
// old one went is not counted.
std::optional<int64_t> IdChanges(const TouchSession& session, const TouchScale& scale) {
    if (!scale.Known()) return std::nullopt;
    int64_t changes = 0;
    std::map<int64_t, PointMm> down;  // the fingers down in the scan before
    for (const SessionScan& scan : session.scans) {
        std::map<int64_t, PointMm> now;
        std::set<int64_t> lifted;
        for (const TouchContact& contact : scan.scan.contacts)
            if (contact.tip)
                now[contact.id] = scale.At(contact.x, contact.y);
            else
                lifted.insert(contact.id);
        for (const auto& [id, where] : down) {
            // An id still down has not changed, and one reported as lifted has ended properly.
            if (now.count(id) != 0 || lifted.count(id) != 0) continue;
            // Only an id that was not down before can have taken over. If id 3 goes at (100, 50)
            // mm, a new id 7 at (103, 50) counts as the same finger; at (103, 54) it is exactly 5
            // mm away and does not.
            const bool taken = std::any_of(now.begin(), now.end(), [&](const auto& appeared) {
                return down.count(appeared.first) == 0 && Distance(appeared.second, where) < kSameFingerMm;
            });
            if (taken) ++changes;
        }
        down = std::move(now);
    }
    return changes;
}

// The map points into the session's scans, which stay in place while this runs.
std::optional<double> SlowestReportRateHz(const TouchSession& session) {
    std::map<int64_t, const SessionScan*> lastReport;
    std::map<int64_t, std::vector<double>> intervals;
    for (const SessionScan& scan : session.scans)
        for (const TouchContact& contact : scan.scan.contacts) {
            if (const auto before = lastReport.find(contact.id); before != lastReport.end())
                intervals[contact.id].push_back(IntervalMs(*before->second, scan));
            // The report of a lift still closes an interval; after it the id is forgotten, so the
            // pause before its next touch is not taken for a slow report.
            if (contact.tip)
                lastReport[contact.id] = &scan;
            else
                lastReport.erase(contact.id);
        }
    std::optional<double> slowest;
    for (auto& [id, gaps] : intervals) {
        if (gaps.size() < kFewestIntervals) continue;
        // The gaps are moved out, as they are not needed again. Intervals of 8, 8 and 10 ms have a
        // median of 8 and give 125 Hz.
        const double median = Median(std::move(gaps));
        // Scans that arrived in the same millisecond can give a median of 0, which has no rate.
        if (median <= 0) continue;
        slowest = std::min(slowest.value_or(kMsPerSecond / median), kMsPerSecond / median);
    }
    return slowest;
}

TouchResults MeasureTouchSession(const TouchSession& session, const Thresholds& thresholds,
                                 std::optional<SizeMm> screen) {
    TouchResults results;
    results.scale = ScaleOf(session.frame, screen);
    results.coverage = MeasureCoverage(session);
    const TouchScale& scale = results.scale;
    const Linearity linearity = LineDeviations(session, scale, thresholds[Threshold::EdgeBandMm]);
    // The stricter of the two applies: with a threshold of 2 and 10 contacts declared, 10 are
    // wanted.
    const double contactsWanted = std::max(thresholds[Threshold::MinimumContacts], double(session.DeclaredContacts()));

    // The number of dead lines always exists, so this measure is always judged; the names go along
    // as its details.
    Measure deadLines =
        Judged(Threshold::DeadLines, thresholds[Threshold::DeadLines], double(results.coverage.deadLines.size()));
    for (const DeadLine& line : results.coverage.deadLines) deadLines.details.push_back(line.name);
    // The record lists the measures in this order.
    results.measures = {
        std::move(deadLines),
        Judged(Threshold::JitterMm, thresholds[Threshold::JitterMm], HoldJitterMm(session, scale)),
        Judged(Threshold::LinearityCentreMm, thresholds[Threshold::LinearityCentreMm], linearity.centreMm),
        Judged(Threshold::LinearityEdgeMm, thresholds[Threshold::LinearityEdgeMm], linearity.edgeMm),
        Judged(Threshold::MinimumContacts, contactsWanted, double(MostContactsAtOnce(session))),
        Judged(Threshold::Ghosts, thresholds[Threshold::Ghosts], AsNumber(MostGhosts(session))),
        Judged(Threshold::IdChanges, thresholds[Threshold::IdChanges], AsNumber(IdChanges(session, scale))),
        Judged(Threshold::ReportRateHz, thresholds[Threshold::ReportRateHz], SlowestReportRateHz(session)),
    };
    const bool anyFails = std::any_of(results.measures.begin(), results.measures.end(),
                                      [](const Measure& m) { return m.verdict == Verdict::Fail; });
    results.overall = anyFails ? Verdict::Fail : Verdict::Pass;
    return results;
}
