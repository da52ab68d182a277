#include "CalibrationRun.h"

#include "CalibrationExchangeThread.h"
#include "ScreenEvents.h"

#include <chrono>

namespace {

// How often the screen looks for the next target while it waits for events: the exchange cannot wake
// SDL's wait (it makes no SDL call), so this is how late a target can follow the frame's acknowledgement.
constexpr std::chrono::milliseconds kNextTargetPoll{20};
static_assert(kNextTargetPoll <= StopSignals::kPollInterval);

}  // namespace

CalibrationEnd RunCalibration(FullScreenWindow& window, DeviceLink& link, const CalibrationPicture& picture,
                              const StopSignals& signals) {
    Canvas canvas(window.Width(), window.Height());
    picture.Draw(canvas, kFirstTarget);
    window.Show(canvas);

    CalibrationExchangeThread exchange(link);
    int shown = kFirstTarget;
    while (!signals.Requested()) {
        if (const int next = exchange.NextTarget(); next != shown) {
            shown = next;
            picture.Draw(canvas, shown);
            window.Show(canvas);
            if (shown > kLastTarget) {
                exchange.EndWithExitCommand();
                return CalibrationEnd::Completed;
            }
        }
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(kNextTargetPoll.count()))) continue;
        if (AsksToEnd(event)) break;
        if (AsksToRepaint(event)) window.Refresh();
    }
    exchange.EndWithExitCommand();
    return CalibrationEnd::EndedEarly;
}
