#include "CalibrationCheck.h"

#include "CheckMonitor.h"
#include "CheckPane.h"
#include "CheckReport.h"
#include "CheckResultDialog.h"

void RunCalibrationCheck(HWND mainWindow, bool chinese) {
    const MonitorArea monitor = DescribeCalibrationMonitor(mainWindow);
    CheckPane pane(monitor.rect, monitor.screen);
    pane.DoModal(mainWindow);
    if (!pane.Check().Finished()) return;
    CheckResultDialog result(FormatCheckReport(pane.Check().Figures(), monitor.screen, chinese), chinese, monitor.rect);
    result.DoModal(mainWindow);
}
