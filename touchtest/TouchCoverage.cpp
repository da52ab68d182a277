/*
 * Finds the bands of the frame that a finger passed over without any contact being reported in
 * them. The grid is chosen first, from the device information or else a fixed one, since it sets
 * the size of the lists. One pass over the scans in order then marks the bands seen and the bands
 * crossed, and only after it are the two compared, because a later touch can still clear a band.
 */
#include "TouchCoverage.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace {

// The information fields that place the lamps (DeviceInfoFields.h).
constexpr size_t kBottomLampCount = 2;
constexpr size_t kLeftLampCount = 3;
constexpr size_t kBottomFirstLamp = 4;
constexpr size_t kLeftFirstLamp = 5;

// The whole text must be the number: an empty text, "12a", " 12" or a value too large for 64 bits
// gives nullopt.
std::optional<int64_t> Decimal(const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Spreads the values 0 to maximum over the bands; with a maximum of 32767 and 128 bands, 255 falls
// in band 0, 256 in band 1 and 32767 in band 127. Values outside the range go to the nearest end,
// so the result can index the band lists. The maximum must not be negative.
int64_t Band(int64_t logical, int64_t maximum, int64_t bands) {
    const int64_t clamped = std::clamp<int64_t>(logical, 0, maximum);
    return std::min(clamped * bands / (maximum + 1), bands - 1);
}

// Every band from a to b, both ends too.
void MarkCrossed(std::vector<bool>& crossed, int64_t a, int64_t b) {
    for (int64_t band = std::min(a, b); band <= std::max(a, b); ++band) crossed[size_t(band)] = true;
}

// Bands count from 0 but names do not: band 4 of a fixed grid is "column 5", and band 36 with a
// first lamp of 1 is "lamp 37".
std::string LineName(const LampGrid& grid, DeadLine::Axis axis, int64_t band) {
    const bool x = axis == DeadLine::Axis::X;
    const int64_t count = x ? grid.columns : grid.rows;
    if (!grid.fromLamps)
        return std::string(x ? "X, column " : "Y, row ") + std::to_string(band + 1) + " of " + std::to_string(count);
    const int64_t first = x ? grid.firstColumnLamp : grid.firstRowLamp;
    return std::string(x ? "bottom edge" : "left edge") + ", lamp " + std::to_string(first + band) + " of " +
           std::to_string(count);
}

// The list of crossed bands must be as long as the axis's list of seen ones. A band seen once, by
// any finger, is not dead.
void AddDeadLines(Coverage& coverage, DeadLine::Axis axis, const std::vector<bool>& crossed) {
    const std::vector<bool>& seen = axis == DeadLine::Axis::X ? coverage.columnSeen : coverage.rowSeen;
    for (size_t band = 0; band < seen.size(); ++band)
        if (crossed[band] && !seen[band])
            coverage.deadLines.push_back(DeadLine{axis, int64_t(band), LineName(coverage.grid, axis, int64_t(band))});
}

}  // namespace

// Either all four fields are usable or the fixed grid is taken whole; the two are not mixed.
LampGrid LampGridOf(const TouchSession& session) {
    LampGrid fixed{kFixedGridColumns, kFixedGridRows, 1, 1, false};
    if (!session.deviceInfo) return fixed;
    const DeviceInfoFields& info = *session.deviceInfo;
    const std::optional<int64_t> columns = Decimal(info[kBottomLampCount]);
    const std::optional<int64_t> rows = Decimal(info[kLeftLampCount]);
    const std::optional<int64_t> firstColumn = Decimal(info[kBottomFirstLamp]);
    const std::optional<int64_t> firstRow = Decimal(info[kLeftFirstLamp]);
    // The upper limit also bounds the lists that MeasureCoverage allocates from these counts.
    const auto believable = [](const std::optional<int64_t>& count) {
        return count && *count >= 1 && *count <= kMostLampsOnAnEdge;
    };
    if (!believable(columns) || !believable(rows) || !firstColumn || !firstRow) return fixed;
    return LampGrid{*columns, *rows, *firstColumn, *firstRow, true};
}

Coverage MeasureCoverage(const TouchSession& session) {
    Coverage coverage;
    coverage.grid = LampGridOf(session);
    const LampGrid& grid = coverage.grid;
    const int64_t xMax = session.frame.xMaximum;
    const int64_t yMax = session.frame.yMaximum;
    coverage.columnSeen.assign(size_t(grid.columns), false);
    coverage.rowSeen.assign(size_t(grid.rows), false);
    std::vector<bool> columnCrossed(size_t(grid.columns), false);
    std::vector<bool> rowCrossed(size_t(grid.rows), false);
    // Where each finger down was last reported: the bands between there and its next report were
    // crossed, whether or not the frame saw it in them.
    std::map<int64_t, TouchContact> last;
    for (const SessionScan& scan : session.scans) {
        for (const TouchContact& contact : scan.scan.contacts) {
            const int64_t column = Band(contact.x, xMax, grid.columns);
            const int64_t row = Band(contact.y, yMax, grid.rows);
            coverage.columnSeen[size_t(column)] = true;
            coverage.rowSeen[size_t(row)] = true;
            // Reports in columns 10 and then 13 mark 10 to 13 as crossed, but only 10 and 13 as
            // seen.
            if (const auto before = last.find(contact.id); before != last.end()) {
                MarkCrossed(columnCrossed, Band(before->second.x, xMax, grid.columns), column);
                MarkCrossed(rowCrossed, Band(before->second.y, yMax, grid.rows), row);
            }
            // A lift's own position has already been counted above. Forgetting the finger then
            // keeps its id's next touch from being joined to this one across the gap.
            if (contact.tip)
                last[contact.id] = contact;
            else
                last.erase(contact.id);
        }
    }
    AddDeadLines(coverage, DeadLine::Axis::X, columnCrossed);
    AddDeadLines(coverage, DeadLine::Axis::Y, rowCrossed);
    return coverage;
}
