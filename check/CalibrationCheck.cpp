/*
 * Runs the check's pane modally for the main window's monitor and shows the result dialog only
 * once all five targets were touched.
 */
#include "CalibrationCheck.h"

#include "CheckMonitor.h"
#include "CheckPane.h"
#include "CheckResultDlg.h"

void RunCalibrationCheck(HWND mainWindow, bool chinese) {
    const MonitorArea monitor = DescribeCalibrationMonitor(mainWindow);
    CCheckPane pane(monitor.rect, monitor.screen, chinese);
    pane.DoModal();
    if (!pane.Check().Finished()) return;
    CCheckResultDlg result(pane.Check().Figures(), monitor.screen, chinese, monitor.rect);
    result.DoModal();
}
