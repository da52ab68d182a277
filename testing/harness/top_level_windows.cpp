/*
 * Lists a process's visible top-level windows and searches them by class and caption. EnumWindows
 * hands its windows to a callback that filters by process id, and the search takes the first match
 * from the resulting list. The waiting form repeats the whole search until a match appears or time
 * runs out.
 */
#include "harness/top_level_windows.h"

#include "harness/wait.h"
#include "harness/window_state.h"

namespace e2e {
namespace {

struct Collection {
    DWORD processId;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectWindowOfProcess(HWND window, LPARAM parameter) {
    auto& collection = *reinterpret_cast<Collection*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == collection.processId && IsWindowVisible(window)) {
        collection.windows.push_back(window);
    }
    // TRUE keeps the enumeration going; FALSE would end it at this window.
    return TRUE;
}

// Reads the stored caption: a search must not wait on a thread that is busy or hung.
bool Matches(HWND window, const WindowQuery& query) {
    return (!query.className || WindowClassName(window) == *query.className) &&
           (!query.caption || StoredWindowText(window) == *query.caption);
}

}  // namespace

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
    Collection collection{processId, {}};
    EnumWindows(CollectWindowOfProcess, reinterpret_cast<LPARAM>(&collection));
    return collection.windows;
}

HWND FindTopLevelWindow(DWORD processId, const WindowQuery& query) {
    for (HWND window : TopLevelWindowsOf(processId)) {
        if (Matches(window, query)) {
            return window;
        }
    }
    return nullptr;
}

HWND WaitForTopLevelWindow(DWORD processId, const WindowQuery& query, std::chrono::milliseconds timeout) {
    HWND found = nullptr;
    // The lambda stores its latest result in `found`, which is therefore null after a timeout.
    WaitUntil([&] { return (found = FindTopLevelWindow(processId, query)) != nullptr; }, timeout);
    return found;
}

}  // namespace e2e
