#include "CalibrationCheck.h"

#include "CheckMonitor.h"
#include "CheckPane.h"
#include "CheckReport.h"
#include "CheckResultDlg.h"

void RunCalibrationCheck(HWND mainWindow, bool chinese) {
    const MonitorArea monitor = DescribeCalibrationMonitor(mainWindow);
    CCheckPane pane(monitor.rect, monitor.screen);
    pane.DoModal();
    if (!pane.Check().Finished()) return;
    CCheckResultDlg result(FormatCheckReport(pane.Check().Figures(), monitor.screen, chinese), chinese, monitor.rect);
    result.DoModal();
}
