#include "WorkerThread.h"

#include <windows.h>
#include <memory>

namespace {

DWORD WINAPI RunWork(void* parameter) {
    std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(parameter));
    (*work)();
    return 0;
}

}  // namespace

bool StartWorkerThread(std::function<void()> work) {
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    HANDLE thread = ::CreateThread(nullptr, 0, RunWork, owned.get(), 0, nullptr);
    if (!thread) return false;
    owned.release();  // the thread owns it now
    // Never joined: when the main window's modal run ends, ExitProcess ends whatever workers still run,
    // which is why the state they share is made never to be destroyed.
    ::CloseHandle(thread);
    return true;
}
