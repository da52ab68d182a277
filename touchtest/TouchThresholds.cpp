/*
 * Holds the limits in force: the constructor copies the table's defaults, and Override replaces
 * one by its name. Both the table and the values are indexed by the enum's number.
 */
#include "TouchThresholds.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr bool TableInOrder() {
    for (size_t i = 0; i < kThresholdTable.size(); ++i)
        if (kThresholdTable[i].threshold != static_cast<Threshold>(i)) return false;
    return true;
}
// EntryOf indexes the table without searching, so an entry out of order would stop the build here
// instead of returning another threshold's entry.
static_assert(TableInOrder(), "the thresholds' table is indexed by Threshold");

}  // namespace

Thresholds::Thresholds() {
    for (const ThresholdEntry& entry : kThresholdTable)
        m_values[static_cast<size_t>(entry.threshold)] = entry.defaultValue;
}

const ThresholdEntry& EntryOf(Threshold threshold) { return kThresholdTable[static_cast<size_t>(threshold)]; }

std::string Thresholds::Override(std::string_view assignment) {
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) return "a threshold is name=value: " + std::string(assignment);
    const std::string name(assignment.substr(0, equals));
    const std::string value(assignment.substr(equals + 1));
    for (const ThresholdEntry& entry : kThresholdTable) {
        if (name != entry.name) continue;
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // Empty text is tested apart because strtod leaves end at the terminator there too. "5mm"
        // stops at the m, and strtod itself accepts "inf" and "nan", hence isfinite.
        if (value.empty() || *end != '\0' || !std::isfinite(number) || number < 0)
            return "the threshold " + name + " takes a number of " + entry.unit + " from 0: " + value;
        m_values[static_cast<size_t>(entry.threshold)] = number;
        return "";
    }
    std::string known;
    for (const ThresholdEntry& entry : kThresholdTable) known += std::string(known.empty() ? "" : ", ") + entry.name;
    return "no threshold is called " + name + " (there are " + known + ")";
}
