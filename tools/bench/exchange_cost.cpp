// Processor time of one exchange's own work (frames, tests, the simulated device's answers), with the
// pauses taken out by a virtual clock: what an exchange costs the machine beyond waiting.

#include "CalibrationExchange.h"
#include "Exchanges.h"
#include "SimulatedFrame.h"
#include "VirtualClock.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {

// One exchange can be shorter than a tick of std::clock, so the whole loop is timed and the total
// divided by this count.
constexpr int kRepetitions = 20000;
constexpr double kMicrosecondsPerSecond = 1e6;

// Processor seconds of this process, whatever else the machine is doing.
double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Prints the mean cost of one exchange. Clock, frame and device are built anew for each call and
// before the timing starts, so neither their set-up nor an earlier measurement's settings enter
// the figure.
void Measure(const char* name, const std::function<void(HidInterface&, Clock&)>& exchange,
             const std::function<void(SimulatedFrame&)>& configure) {
    VirtualClock clock;
    // The frame reads the same virtual clock that the exchange is given, so both sides agree on
    // how much time has passed.
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create(clock.TimeSource());
    configure(*frame);
    std::unique_ptr<HidInterface> device = frame->Open();
    const double start = ProcessorSeconds();
    for (int i = 0; i < kRepetitions; ++i) {
        exchange(*device, clock);
        // Keeps the frame's record from growing over the repetitions; the clearing itself is
        // inside the timed span and counts towards the figure.
        frame->ClearEvents();
    }
    // For example, 0.5 s over 20000 repetitions is 0.000025 s each, printed as 25.00 us.
    const double perExchange = (ProcessorSeconds() - start) / kRepetitions * kMicrosecondsPerSecond;
    std::printf("  %-52s %8.2f us of processor time\n", name, perExchange);
}

}  // namespace

int main() {
    // Stays false throughout, so no exchange is cut short by a stop request.
    const std::atomic<bool> neverStop{false};
    const auto nothing = [](SimulatedFrame&) {};
    std::printf("One exchange against the simulated frame, pauses on a virtual clock, %d repetitions:\n", kRepetitions);
    Measure(
        "probe, answered at once", [&](HidInterface& d, Clock& c) { RunConnectProbe(d, c, neverStop); }, nothing);
    Measure(
        "probe, never answered (7 sends, 6 reads)",
        [&](HidInterface& d, Clock& c) { RunConnectProbe(d, c, neverStop); },
        [](SimulatedFrame& f) { f.ChangeSettings([&](FrameSettings& s) { s.probeReply = std::nullopt; }); });
    Measure(
        "reset, acknowledged", [&](HidInterface& d, Clock& c) { RunCalibrationReset(d, c, neverStop); }, nothing);
    Measure(
        "reset, never acknowledged (7 sends, 6 reads)",
        [&](HidInterface& d, Clock& c) { RunCalibrationReset(d, c, neverStop); },
        [](SimulatedFrame& f) { f.ChangeSettings([&](FrameSettings& s) { s.reset = ResetBehaviour::Never; }); });
    Measure(
        "information query, answered at once", [&](HidInterface& d, Clock& c) { RunDeviceInfoQuery(d, c, neverStop); },
        nothing);
    Measure(
        "exit command (3 sends)", [](HidInterface& d, Clock& c) { SendExitCommand(d, c); }, nothing);
    // The callback does nothing, so the figure leaves out whatever a real caller would do in it.
    Measure(
        "whole calibration, four points acknowledged at once",
        [&](HidInterface& d, Clock& c) { RunCalibrationSequence(d, c, neverStop, [](int) {}); },
        [](SimulatedFrame& f) { f.ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); }); });
    return 0;
}
