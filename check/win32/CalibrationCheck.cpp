/*
 * Runs two modal dialogs in turn on one monitor, described once up front; an unfinished check
 * returns before the result dialog is even built.
 */
#include "CalibrationCheck.h"

#include "CheckMonitor.h"
#include "CheckPane.h"
#include "CheckResultDialog.h"

void RunCalibrationCheck(HWND mainWindow, BuiltInLanguage language) {
    const MonitorArea monitor = DescribeCalibrationMonitor(mainWindow);
    CheckPane pane(monitor.rect, monitor.screen, language);
    pane.DoModal(mainWindow);
    if (!pane.Check().Finished()) return;
    CheckResultDialog result(pane.Check().Figures(), monitor.screen, language, monitor.rect);
    result.DoModal(mainWindow);
}
