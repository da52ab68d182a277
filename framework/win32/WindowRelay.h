#pragma once
// The way back from a worker to the window that started it. The window makes the relay as it starts the
// worker and closes it as it goes (WM_DESTROY); the worker reports by posting a message through it, with
// its result by value. A closed relay posts nothing, and its reports still queued go with the window, so a
// later window that has been given the same handle value never receives an earlier window's report.

#include <windows.h>
#include <map>
#include <memory>
#include <mutex>

class WindowRelay {
public:
    explicit WindowRelay(HWND window) : m_window(window) {}
    WindowRelay(const WindowRelay&) = delete;
    WindowRelay& operator=(const WindowRelay&) = delete;

    // Any thread. False when the message went nowhere: the relay is closed, or the post failed.
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // For a value larger than a message's parameters: it travels on the heap, owned by the message, and
    // the window's handler takes it with TakePosted. A value that goes nowhere is freed here or by Close.
    // A message carries a value always or never.
    template <typename T>
    bool PostValue(UINT message, WPARAM wParam, T value);

    // The window's thread, while the window still exists (WM_DESTROY): nothing is posted any more, and the
    // reports still queued for the window are taken out of its queue, their values freed.
    void Close();

private:
    using ValueDeleter = void (*)(LPARAM value);

    bool PostCarrying(UINT message, WPARAM wParam, LPARAM lParam, ValueDeleter deleter);

    std::mutex m_mutex;  // held for a post and for the close, never while waiting
    HWND m_window;
    // Every message posted so far, and how to free the value it carries (null: none).
    std::map<UINT, ValueDeleter> m_posted;
};

// The value a PostValue message carries, now the handler's.
template <typename T>
std::unique_ptr<T> TakePosted(LPARAM lParam) {
    return std::unique_ptr<T>(reinterpret_cast<T*>(lParam));
}

template <typename T>
bool WindowRelay::PostValue(UINT message, WPARAM wParam, T value) {
    auto carried = std::make_unique<T>(std::move(value));
    const ValueDeleter deleter = [](LPARAM queued) { TakePosted<T>(queued); };
    if (!PostCarrying(message, wParam, reinterpret_cast<LPARAM>(carried.get()), deleter)) return false;
    carried.release();  // the message owns it now
    return true;
}
