#include "MainWindowRun.h"

#include "FrameUnavailableNotice.h"
#include "MainDialog.h"
#include "WorkerNotStarted.h"

#include <system_error>

void RunMainWindow(const Language& language, BuiltInLanguage builtInLanguage, const FrameWorkerStarter& startWorker) {
    // Reaches the window once it has opened; shared with the worker, which ends after the window.
    const auto frameUnavailable = std::make_shared<FrameUnavailableNotice>();
    std::unique_ptr<FrameWorker> worker;
    try {
        worker = startWorker([frameUnavailable](const SystemError& refusal) { frameUnavailable->Tell(refusal); });
    } catch (const std::system_error&) {
        // The buttons would wait for a discovery that never comes.
        ShowWorkerNotStarted(nullptr, builtInLanguage);
        return;
    }
    // Declared after the worker, so it goes first: the worker ends once no window can ask it for more.
    MainDialog mainWindow(language, builtInLanguage, *worker, *frameUnavailable);
    mainWindow.DoModal();
}
