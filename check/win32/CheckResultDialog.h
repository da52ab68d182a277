#pragma once
// The small dialog that shows the check's figures, centred on the monitor the check ran on, in a
// read-only edit control so that the user can select and copy them.

#include "Dialog.h"

#include <string>

class CheckResultDialog : public CDialog {
public:
    CheckResultDialog(std::wstring report, bool chinese, const RECT& monitorRect);

    BOOL OnInitDialog() override;

    // The control that holds the figures.
    static constexpr int kReportControlId = 100;

private:
    std::wstring m_report;
    bool m_chinese;
    RECT m_monitorRect;
};
