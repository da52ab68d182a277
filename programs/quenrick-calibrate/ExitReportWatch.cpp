/*
 * Forwards each feature report and raises the shared flag once one equal to ExitReport was sent
 * successfully.
 */
#include "ExitReportWatch.h"

#include "Reports.h"

#include <algorithm>

SystemError ExitReportWatch::SetFeature(const uint8_t* report, size_t length) {
    SystemError result = m_frame->SetFeature(report, length);
    if (result.Ok() && std::equal(report, report + length, ExitReport.begin(), ExitReport.end())) m_exitReached = true;
    return result;
}
