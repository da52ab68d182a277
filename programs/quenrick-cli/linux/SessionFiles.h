// `touch-report` on Linux: a session read whole, a record written to a file only this call creates.
#pragma once

#include "TouchReport.h"

TouchReportSystem LinuxTouchReportSystem();
