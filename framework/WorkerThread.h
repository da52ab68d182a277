#pragma once
// Worker threads that nobody joins: each owns what it was given and ends on its own, or with the process.

#include <functional>

// Returns false when the thread could not be started; `work` is then dropped unrun.
bool StartWorkerThread(std::function<void()> work);

// How a window starts its workers: StartWorkerThread, or for a test one that cannot.
using WorkerStarter = std::function<bool(std::function<void()> work)>;
