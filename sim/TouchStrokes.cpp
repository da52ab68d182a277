/*
 * Turns a touch script into the timed scans a frame would report. PlayTouchScript steps through
 * time by the scan interval, asks PointAt where each active stroke is, drops points in a dead
 * band, jitters the rest and adds a ghost contact when two fingers are close. Which strokes have
 * lifted and where the ghost last was carry over from scan to scan.
 */
#include "TouchStrokes.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>

namespace {

using namespace touch_digitizer;

// The jitter's numbers: the same script plays the same scans on every machine and standard library.
constexpr std::minstd_rand::result_type kJitterSeed = 38;

// Needs a non-empty path and a time not before the stroke's start, as the subtraction is unsigned.
// The path's legs take equal time whatever their length: with 3 points over 100 ms, 75 ms gives
// along 1.5, halfway through the second leg. Returning early at the end of the stroke keeps leg +
// 1 inside the path.
LogicalPoint PointAt(const Stroke& stroke, uint64_t timeMs) {
    if (stroke.path.size() == 1 || stroke.durationMs == 0 || timeMs >= stroke.startMs + stroke.durationMs)
        return stroke.path.back();
    const double along = double(timeMs - stroke.startMs) / double(stroke.durationMs) * double(stroke.path.size() - 1);
    const size_t leg = static_cast<size_t>(along);
    const double part = along - double(leg);
    const LogicalPoint a = stroke.path[leg];
    const LogicalPoint b = stroke.path[leg + 1];
    return LogicalPoint{static_cast<uint16_t>(std::lround(a.x + (b.x - a.x) * part)),
                        static_cast<uint16_t>(std::lround(a.y + (b.y - a.y) * part))};
}

bool InDeadBand(const TouchScript& script, LogicalPoint point) {
    return std::any_of(script.deadBands.begin(), script.deadBands.end(), [point](const DeadBand& band) {
        const uint16_t value = band.axis == DeadBand::Axis::X ? point.x : point.y;
        return value >= band.from && value <= band.to;
    });
}

class Jitter {
public:
    explicit Jitter(uint16_t amplitude) : m_amplitude(amplitude) {}

    uint16_t Move(uint16_t value) {
        if (m_amplitude == 0) return value;
        // An amplitude of 3 takes the number modulo 7, giving 0 to 6, and so an offset of -3 to 3.
        const int64_t offset = int64_t(m_numbers() % (2u * m_amplitude + 1)) - m_amplitude;
        return static_cast<uint16_t>(std::clamp<int64_t>(value + offset, 0, kLogicalMaximum));
    }

private:
    uint16_t m_amplitude;
    std::minstd_rand m_numbers{kJitterSeed};
};

// The ghost takes the lowest id no stroke uses.
uint8_t GhostId(const TouchScript& script) {
    // Strokes with ids 0, 1 and 3 leave 2 for the ghost.
    std::set<uint8_t> used;
    for (const Stroke& stroke : script.strokes) used.insert(stroke.id);
    uint8_t id = 0;
    while (used.count(id) != 0) ++id;
    return id;
}

// The first close pair in stroke order decides. With a distance of 50, fingers at (100, 200) and
// (130, 240) give a ghost at (100, 240). A gap equal to the distance is not close enough.
std::optional<LogicalPoint> Ghost(const TouchScript& script, const std::vector<DigitizerContact>& down) {
    if (!script.ghostDistance) return std::nullopt;
    for (size_t i = 0; i < down.size(); ++i)
        for (size_t j = i + 1; j < down.size(); ++j)
            if (std::abs(down[i].x - down[j].x) < *script.ghostDistance &&
                std::abs(down[i].y - down[j].y) < *script.ghostDistance)
                return LogicalPoint{down[i].x, down[j].y};
    return std::nullopt;
}

uint64_t LastLiftMs(const TouchScript& script) {
    uint64_t last = 0;
    for (const Stroke& stroke : script.strokes) last = std::max(last, stroke.startMs + stroke.durationMs);
    return last;
}

}  // namespace

std::vector<TimedScan> PlayTouchScript(const TouchScript& script) {
    std::vector<TimedScan> scans;
    // An interval of zero would keep the loop below from ever advancing.
    if (script.strokes.empty() || script.scanIntervalMs == 0) return scans;
    Jitter jitter(script.jitter);
    const uint8_t ghostId = GhostId(script);
    std::vector<bool> lifted(script.strokes.size(), false);
    std::optional<LogicalPoint> ghostDown;  // where the ghost was in the last scan
    // The extra interval leaves room for the last lift: a stroke ending at 25 with scans every 10
    // is lifted in the scan at 30.
    const uint64_t end = LastLiftMs(script) + script.scanIntervalMs;
    for (uint64_t now = 0; now <= end; now += script.scanIntervalMs) {
        std::vector<DigitizerContact> down;
        std::vector<DigitizerContact> lifts;
        for (size_t i = 0; i < script.strokes.size(); ++i) {
            const Stroke& stroke = script.strokes[i];
            if (stroke.path.empty() || now < stroke.startMs || lifted[i]) continue;
            const LogicalPoint at = PointAt(stroke, now);
            const bool lifting = now >= stroke.startMs + stroke.durationMs;
            // Set before the dead band check, so a stroke that ends inside a band counts as lifted
            // though no lift is reported.
            lifted[i] = lifting;
            if (InDeadBand(script, at)) continue;
            // Braces evaluate in order, so X draws its jitter before Y; swapping them would change
            // the scans a script plays.
            const DigitizerContact contact{stroke.id, !lifting, jitter.Move(at.x), jitter.Move(at.y)};
            (lifting ? lifts : down).push_back(contact);
        }
        const std::optional<LogicalPoint> ghost = Ghost(script, down);
        std::vector<DigitizerContact> contacts = down;
        if (ghost) contacts.push_back(DigitizerContact{ghostId, true, ghost->x, ghost->y});
        // A ghost that is gone gets one lift, at its last place. Lifting fingers are not in
        // `down`, so it goes in the same scan as a finger of its pair.
        if (!ghost && ghostDown) contacts.push_back(DigitizerContact{ghostId, false, ghostDown->x, ghostDown->y});
        ghostDown = ghost;
        contacts.insert(contacts.end(), lifts.begin(), lifts.end());
        if (!contacts.empty()) scans.push_back(TimedScan{now, std::move(contacts)});
    }
    return scans;
}
