/*
 * Opens the touch source for the frame's path, turning a failure into an exit code and a reason,
 * and lets signals request a stop through a flag that the returned function polls.
 */
#include "TouchOpening.h"

#include "ExitCodes.h"
#include "HidrawTouchSource.h"
#include "Utf8.h"

#include <csignal>

namespace {

// A signal handler may safely write this type; nothing here clears it, so a stop request stays in
// force.
volatile std::sig_atomic_t g_stopRequested = 0;

void RequestStop(int) { g_stopRequested = 1; }

}  // namespace

TouchSourceOpening OpenSystemTouchSource(HidInterface& frame) {
    HidrawTouchOpening opening = OpenHidrawTouchSource(HidrawRoots{}, SystemHidrawCalls(), SystemHidrawInputCalls(),
                                                       Utf8FromUtf16(frame.Path()));
    if (opening.source) return TouchSourceOpening{std::move(opening.source), kExitSuccess, {}};
    return TouchSourceOpening{nullptr, opening.noTouchScreen ? kExitNoFrame : kExitNoAnswer, opening.why};
}

std::function<bool()> StopOnInterrupt() {
    // Without SA_RESTART: the wait for the next report ends at once.
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return [] { return g_stopRequested != 0; };
}
