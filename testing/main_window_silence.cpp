#include "main_window_silence.h"

#include "harness/harness_error.h"
#include "harness/input.h"
#include "harness/message_box.h"
#include "harness/silence_watch.h"
#include "harness/wait.h"
#include "harness/window_state.h"

#include <thread>

namespace e2e {
namespace {

// The failed discovery's box comes about 1 s after the click; a loaded machine may take longer.
constexpr auto kBoxLatest = 8s;
// The connect probe's first report goes on the wire as soon as the buttons are enabled; well after that
// its call is surely under way.
constexpr auto kProbeUnderWay = 500ms;

}  // namespace

std::chrono::milliseconds SilenceThroughFailedDiscovery(const DemoSession& demo) {
    const HWND probeBox = ControlById(demo.MainWindow(), kProbeValueBox);
    if (!WaitUntil([&] { return !ReadWindowText(probeBox).value_or(L"").empty(); }, kReactionTimeout))
        throw HarnessError("the connect probe did not answer");
    demo.SetPlugged(false);
    SilenceWatch watch(demo.MainWindow());
    ClickButton(ControlById(demo.MainWindow(), kResetButton));
    const HWND box = WaitForMessageBox(demo.Program().Id(), kNotConnectedCaption, kBoxLatest);
    if (!box) throw HarnessError("the reset's discovery did not say the frame is not connected");
    PressMessageBoxButton(box, IDOK);
    if (!WaitUntil([&] { return !IsWindow(box); }, kReactionTimeout))
        throw HarnessError("the failure box did not close");
    std::this_thread::sleep_for(kClicksTakenAgainAfterBox);
    return watch.Stop();
}

std::chrono::milliseconds SilenceThroughStalledEscape(const DemoSession& demo) {
    std::this_thread::sleep_for(kProbeUnderWay);
    SilenceWatch watch(demo.MainWindow());
    PressKey(demo.MainWindow(), VK_ESCAPE);
    if (!demo.Program().WaitForExit(kExitTimeout)) throw HarnessError("Escape did not end the program");
    return watch.Stop();
}

}  // namespace e2e
