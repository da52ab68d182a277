/*
 * Opens the frame's touch source, or reports why it could not as an exit code and a message, and
 * turns console interrupts into a flag that the command polls through the returned function.
 */
#include "TouchOpening.h"

#include "ExitCodes.h"
#include "QueuedTouchReportSource.h"
#include "TextSink.h"

#include <windows.h>
#include <atomic>

namespace {

std::atomic<bool> g_stopRequested{false};

// The system calls this on a thread of its own: it only sets the flag the command's thread reads.
BOOL WINAPI OnConsoleControl(DWORD event) {
    // FALSE hands other events, such as closing the console, to the next handler.
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    g_stopRequested = true;
    return TRUE;
}

}  // namespace

TouchSourceOpening OpenWindowsTouchSource(HidInterface& frame) {
    QueuedTouchReportSource::Opening opening = QueuedTouchReportSource::Open(frame.Path());
    if (opening.source) return TouchSourceOpening{std::move(opening.source), kExitSuccess, {}};
    // Relies on Open setting a fault whenever it returns no source.
    const TouchSourceFault& fault = *opening.fault;
    const std::string why = fault.error.Ok() ? fault.what : fault.what + " failed: " + DescribeError(fault.error);
    return TouchSourceOpening{nullptr, fault.noTouchScreen ? kExitNoFrame : kExitNoAnswer,
                              "the frame's touch screen: " + why};
}

std::function<bool()> StopOnCtrlC() {
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    return [] { return g_stopRequested.load(); };
}
