#pragma once
// The program's windows and the one thread that talks to the frame for them: the worker is started before
// the main window opens and ended after it has gone, so no reply of the worker outlives the windows it is
// posted to, and nothing of the program runs on once the main window's run is over.

#include "BuiltInLanguage.h"
#include "FrameWorker.h"

#include <functional>
#include <memory>

class Language;

// Starts the frame's worker with `frameUnavailable` for its Setup's hook of that name; throws
// std::system_error when the system cannot start its thread.
using FrameWorkerStarter =
    std::function<std::unique_ptr<FrameWorker>(std::function<void(const SystemError&)> frameUnavailable)>;

// Runs the main window modally with the worker `startWorker` makes, in `builtInLanguage`. A worker that
// cannot be started is said so in a message box, and no window opens.
void RunMainWindow(const Language& language, BuiltInLanguage builtInLanguage, const FrameWorkerStarter& startWorker);
