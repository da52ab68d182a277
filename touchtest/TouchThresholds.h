// The limits a frame must keep to pass the touch test, in one table: each by the name the user overrides
// it with (name=value), its default and its unit. The defaults are those of the touch display
// requirements an installer is held to.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class Threshold {
    LinearityCentreMm,
    LinearityEdgeMm,
    EdgeBandMm,
    JitterMm,
    MinimumContacts,
    Ghosts,
    ReportRateHz,
    DeadLines,
    IdChanges,
};

// Which side of its threshold a measure passes on.
enum class Bound { AtMost, AtLeast };

struct ThresholdEntry {
    Threshold threshold;
    const char* name;
    double defaultValue;
    const char* unit;
    Bound bound;
};

inline constexpr std::array<ThresholdEntry, 9> kThresholdTable{{
    {Threshold::LinearityCentreMm, "linearity_centre", 1.0, "mm", Bound::AtMost},
    {Threshold::LinearityEdgeMm, "linearity_edge", 2.0, "mm", Bound::AtMost},
    {Threshold::EdgeBandMm, "edge_band", 3.5, "mm", Bound::AtMost},
    {Threshold::JitterMm, "jitter", 0.5, "mm", Bound::AtMost},
    {Threshold::MinimumContacts, "contacts", 5, "contacts", Bound::AtLeast},
    {Threshold::Ghosts, "ghosts", 0, "contacts", Bound::AtMost},
    {Threshold::ReportRateHz, "report_rate", 60, "Hz", Bound::AtLeast},
    {Threshold::DeadLines, "dead_lines", 0, "lines", Bound::AtMost},
    {Threshold::IdChanges, "id_changes", 0, "changes", Bound::AtMost},
}};

const ThresholdEntry& EntryOf(Threshold threshold);

class Thresholds {
public:
    Thresholds();

    double operator[](Threshold threshold) const { return m_values[static_cast<size_t>(threshold)]; }
    // "name=value": the error says what is wrong with it; empty when taken.
    std::string Override(std::string_view assignment);

private:
    std::array<double, kThresholdTable.size()> m_values{};
};
