#include "CalibrationRun.h"

#include "CalibrationExchangeThread.h"
#include "ScreenEvents.h"

CalibrationEnd RunCalibration(FullScreenWindow& window, DeviceLink& link, const CalibrationPicture& picture,
                              const StopSignals& signals) {
    Canvas canvas(window.Width(), window.Height());
    picture.Draw(canvas, kFirstTarget);
    window.Show(canvas);

    const uint32_t advanceEvent = SDL_RegisterEvents(1);
    CalibrationExchangeThread exchange(link, advanceEvent);
    while (!signals.Requested()) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(StopSignals::kPollInterval.count()))) continue;
        if (event.type == advanceEvent) {
            const int target = event.user.code;
            picture.Draw(canvas, target);
            window.Show(canvas);
            if (target < kFirstTarget || target > kLastTarget) {
                exchange.EndWithExitCommand();
                return CalibrationEnd::Completed;
            }
        } else if (AsksToEnd(event)) {
            break;
        } else if (AsksToRepaint(event)) {
            window.Refresh();
        }
    }
    exchange.EndWithExitCommand();
    return CalibrationEnd::EndedEarly;
}
