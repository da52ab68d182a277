// A window whose worker cannot be started (the system out of threads): it says so in its language and
// closes, instead of waiting for ever for an exchange that never runs. Run modally as the main window runs
// them, and answered from another thread as a user answers.
#include "CalibrationDialog.h"
#include "DeviceInformationDialog.h"
#include "DeviceLink.h"
#include "Language.h"
#include "harness/doctest_printing.h"
#include "shown_window.h"

#include <windows.h>
#include <doctest/doctest.h>
#include <functional>
#include <string>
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

bool CannotStart(const std::function<void()>&) { return false; }

struct WorkerCase {
    const char* name;
    BuiltInLanguage language;
    std::function<void()> run;  // the window, run modally on this thread
};

struct Seen {
    std::wstring caption;
    std::wstring message;
};

}  // namespace

TEST_CASE("a window whose worker cannot start says so and closes") {
    DeviceLink link;
    const Language language;
    const auto calibration = [&](BuiltInLanguage builtInLanguage) {
        return [&link, &language, builtInLanguage] {
            CalibrationDialog dialog(link, language, builtInLanguage, CannotStart);
            dialog.DoModal();
        };
    };
    const auto information = [](BuiltInLanguage builtInLanguage) {
        return [builtInLanguage] {
            DeviceInformationDialog dialog(builtInLanguage, [] { return false; });
            dialog.DoModal();
        };
    };
    const WorkerCase cases[] = {
        {"the calibration", BuiltInLanguage::English(), calibration(BuiltInLanguage::English())},
        {"the calibration, in Chinese", BuiltInLanguage::Chinese(), calibration(BuiltInLanguage::Chinese())},
        {"the information", BuiltInLanguage::English(), information(BuiltInLanguage::English())},
        {"the information, in Chinese", BuiltInLanguage::Chinese(), information(BuiltInLanguage::Chinese())},
    };
    for (const WorkerCase& c : cases) {
        CAPTURE(std::string(c.name));
        const DWORD uiThread = ::GetCurrentThreadId();
        Seen seen;
        std::thread user([&] {
            const HWND window = WaitForShownWindow(uiThread);
            if (!window) {
                ::PostThreadMessageW(uiThread, WM_QUIT, 0, 0);  // nothing shown: end the modal run all the same
                return;
            }
            seen = {TextOf(window), MessageOf(window)};
            // The box's OK, or the window itself when it stayed up: closed either way.
            ::PostMessageW(window, WM_COMMAND, IDOK, 0);
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        });
        c.run();
        user.join();
        MSG quit;
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        CHECK(seen.caption == std::wstring(c.language == BuiltInLanguage::Chinese() ? L"错误" : L"Error"));
        CHECK(seen.message == std::wstring(c.language == BuiltInLanguage::Chinese()
                                               ? L"无法开始与触摸框通信。"
                                               : L"Could not start talking to the touch frame."));
    }
}
