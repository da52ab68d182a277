// The program's start when the thread that would talk to the frame cannot be started (the system out of
// threads): the user is told so in the program's language and the program ends, instead of leaving a main
// window whose buttons wait for ever for a discovery that never comes. Run on this thread as the program
// runs it, and answered from another thread as a user answers.
#include "Language.h"
#include "MainWindowRun.h"
#include "harness/doctest_printing.h"
#include "shown_window.h"

#include <windows.h>
#include <doctest/doctest.h>
#include <string>
#include <system_error>
#include <thread>

namespace {

constexpr size_t kTextRoom = 128;

std::wstring TextOf(HWND window) {
    wchar_t text[kTextRoom] = {};
    ::GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

// A message box's message: its one static control with text (the icon's has none).
std::wstring MessageOf(HWND box) {
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[kTextRoom] = {};
        ::GetClassNameW(child, className, static_cast<int>(std::size(className)));
        if (std::wstring(className) == L"Static" && !TextOf(child).empty()) return TextOf(child);
    }
    return L"";
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int WindowCountOf(DWORD thread) {
    int count = 0;
    ::EnumThreadWindows(thread, CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

std::unique_ptr<FrameWorker> CannotStart(std::function<void(const SystemError&)>) {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

struct Seen {
    std::wstring caption;
    std::wstring message;
};

}  // namespace

TEST_CASE("a frame worker that cannot start: the program says so, and ends with no window left") {
    const Language language;
    for (const BuiltInLanguage builtInLanguage : {BuiltInLanguage::English(), BuiltInLanguage::Chinese()}) {
        const bool chinese = builtInLanguage == BuiltInLanguage::Chinese();
        CAPTURE(chinese);
        const DWORD uiThread = ::GetCurrentThreadId();
        Seen seen;
        std::thread user([&] {
            const HWND window = WaitForShownWindow(uiThread);
            if (!window) {
                ::PostThreadMessageW(uiThread, WM_QUIT, 0, 0);  // nothing shown: end the modal run all the same
                return;
            }
            seen = {TextOf(window), MessageOf(window)};
            // The box's OK, or the window itself when it is not the box: closed either way.
            ::PostMessageW(window, WM_COMMAND, IDOK, 0);
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        });
        RunMainWindow(language, builtInLanguage, CannotStart);
        user.join();
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        CHECK(seen.caption == std::wstring(chinese ? L"错误" : L"Error"));
        CHECK(seen.message ==
              std::wstring(chinese ? L"无法开始与触摸框通信。" : L"Could not start talking to the touch frame."));
        CHECK(WindowCountOf(uiThread) == 0);
    }
}
