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

struct ThresholdEntry {
    Threshold threshold;
    const char* name;
    double defaultValue;
    const char* unit;
};

inline constexpr std::array<ThresholdEntry, 9> kThresholdTable{{
    {Threshold::LinearityCentreMm, "linearity_centre", 1.0, "mm"},
    {Threshold::LinearityEdgeMm, "linearity_edge", 2.0, "mm"},
    {Threshold::EdgeBandMm, "edge_band", 3.5, "mm"},
    {Threshold::JitterMm, "jitter", 0.5, "mm"},
    {Threshold::MinimumContacts, "contacts", 5, "contacts"},
    {Threshold::Ghosts, "ghosts", 0, "contacts"},
    {Threshold::ReportRateHz, "report_rate", 60, "Hz"},
    {Threshold::DeadLines, "dead_lines", 0, "lines"},
    {Threshold::IdChanges, "id_changes", 0, "changes"},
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
