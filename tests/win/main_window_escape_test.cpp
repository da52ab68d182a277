// The main window run on this thread as the program runs it, with a frame worker on the simulated frame
// whose discovery the test holds, and driven from another thread as a user drives it: Escape pressed while
// a button's discovery still runs ends the program, and the discovery's late answer opens no window.
#include "Discovery.h"
#include "FrameWorker.h"
#include "Language.h"
#include "MainWindowRun.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFrame.h"
#include "SleepClock.h"
#include "resource.h"
#include "shown_window.h"

#include <windows.h>
#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Far longer than any step of a sound run takes.
constexpr auto kStepLimit = 10s;
constexpr auto kLookInterval = 10ms;
constexpr wchar_t kInformationCaption[] = L"Device Infomation";

bool WaitUntil(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + kStepLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(kLookInterval);
    }
    return true;
}

BOOL CALLBACK TakeIfInformation(HWND window, LPARAM found) {
    wchar_t caption[std::size(kInformationCaption) + 1] = {};
    ::GetWindowTextW(window, caption, static_cast<int>(std::size(caption)));
    if (std::wstring(caption) != kInformationCaption) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The information dialog among the thread's windows, or null.
HWND InformationWindowOf(DWORD thread) {
    HWND found = nullptr;
    ::EnumThreadWindows(thread, TakeIfInformation, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The discoveries of the program's worker: the first (the device wait) finds the frame at once; each later
// one tells it has begun, then waits until the test lets it answer.
struct HeldDiscovery {
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create();
    std::atomic<int> count{0};
    std::promise<void> begun;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();

    std::unique_ptr<HidInterface> operator()() {
        if (count++ > 0) {
            begun.set_value();
            released.wait();
        }
        SimulatedEnumerator interfaces;
        interfaces.AddFrame(frame, "frame");
        return FindFrameInterface(interfaces);
    }
};

}  // namespace

TEST_CASE("Escape while a button's discovery runs: the program ends, and the discovery's answer opens no window") {
    const Language language;
    SleepClock clock;
    HeldDiscovery discovery;
    std::future<void> begun = discovery.begun.get_future();
    const DWORD uiThread = ::GetCurrentThreadId();
    bool escapeTaken = false;
    bool informationOpened = false;

    std::thread user([&] {
        const HWND window = WaitForShownWindow(uiThread);
        const HWND versionInfo = window ? ::GetDlgItem(window, IDC_VERSION_INFO) : nullptr;
        if (versionInfo && WaitUntil([&] { return ::IsWindowEnabled(versionInfo) != FALSE; })) {
            ::PostMessageW(versionInfo, BM_CLICK, 0, 0);
            if (begun.wait_for(kStepLimit) == std::future_status::ready) {
                ::PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
                // Taken: the window ignores the buttons from then on, and shows it.
                escapeTaken = WaitUntil([&] { return !::IsWindowEnabled(versionInfo); });
            }
        }
        discovery.release.set_value();
        // The window closes; a window opened on the late answer is closed as a user would, once seen.
        WaitUntil([&] {
            if (const HWND information = InformationWindowOf(uiThread)) {
                informationOpened = true;
                ::PostMessageW(information, WM_COMMAND, IDOK, 0);
            }
            return !window || !::IsWindow(window);
        });
        if (window && ::IsWindow(window)) ::PostMessageW(window, WM_CLOSE, 0, 0);
    });
    RunMainWindow(language, BuiltInLanguage::English(), [&](std::function<void(const SystemError&)> frameUnavailable) {
        return std::make_unique<FrameWorker>(
            FrameWorker::Setup{clock, std::ref(discovery), {}, nullptr, std::move(frameUnavailable)});
    });
    user.join();

    CHECK_MESSAGE(escapeTaken, "Escape during the button's discovery was not taken");
    CHECK_MESSAGE(!informationOpened, "the information dialog opened on a discovery's answer that came after Escape");
}
