#pragma once
// The way back from a worker to the window that started it. The window makes the relay as it starts the
// worker and closes it as it goes (WM_DESTROY); the worker reports by posting a message through it, with
// its result by value. A closed relay posts nothing, so a later window that has been given the same handle
// value never receives an earlier window's report, and a worker can take Closed() for its stop flag.

#include <windows.h>
#include <atomic>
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
    // the window's handler takes it with TakePosted. A value that goes nowhere is freed here.
    template <typename T>
    bool PostValue(UINT message, WPARAM wParam, T value);

    // The window's thread, as the window goes. Reports already queued go with the window; one that carries
    // a value is freed with DiscardPosted, after this, when nothing can be queued any more.
    void Close();
    const std::atomic<bool>& Closed() const { return m_closed; }

private:
    std::mutex m_mutex;  // held for a post and for the close, never while waiting
    HWND m_window;
    std::atomic<bool> m_closed{false};
};

template <typename T>
bool WindowRelay::PostValue(UINT message, WPARAM wParam, T value) {
    auto carried = std::make_unique<T>(std::move(value));
    if (!Post(message, wParam, reinterpret_cast<LPARAM>(carried.get()))) return false;
    carried.release();  // the message owns it now
    return true;
}

// The value a PostValue message carries, now the handler's.
template <typename T>
std::unique_ptr<T> TakePosted(LPARAM lParam) {
    return std::unique_ptr<T>(reinterpret_cast<T*>(lParam));
}

// Frees the values of the `message`s still queued for `window`, once its relay is closed.
template <typename T>
void DiscardPosted(HWND window, UINT message) {
    MSG queued;
    while (::PeekMessageW(&queued, window, message, message, PM_REMOVE)) TakePosted<T>(queued.lParam);
}
