#include "CalibrationCheck.h"

#include "CheckMonitor.h"
#include "CheckPane.h"
#include "CheckResultDialog.h"

void RunCalibrationCheck(HWND mainWindow, bool chinese) {
    const MonitorArea monitor = DescribeCalibrationMonitor(mainWindow);
    CheckPane pane(monitor.rect, monitor.screen, chinese);
    pane.DoModal(mainWindow);
    if (!pane.Check().Finished()) return;
    CheckResultDialog result(pane.Check().Figures(), monitor.screen, chinese, monitor.rect);
    result.DoModal(mainWindow);
}
