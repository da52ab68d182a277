#include "DemoFrame.h"

#include "DemoFinger.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace {

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// Milliseconds of the steady clock, which every process of the machine shares: a test can set the
// record's times beside its own.
uint64_t SteadyClockMs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void Configure(SimulatedFrame& frame, const DemoSettings& demo) {
    frame.ChangeSettings([&demo](FrameSettings& s) {
        switch (demo.touch) {
        case DemoSettings::Touch::MouseButton: s.SetAck(AckBehaviour::WhenTouched()); break;
        case DemoSettings::Touch::Automatic:
            s.SetAck(AckBehaviour::AfterStatusReports(kAutomaticHoldStatusReports));
            break;
        case DemoSettings::Touch::Instant: s.SetAck(AckBehaviour::AtOnce()); break;
        case DemoSettings::Touch::Never: s.SetAck(AckBehaviour::Never()); break;
        }
        s.reset = demo.reset;
        if (demo.probeSilent) s.probeReply = std::nullopt;
        if (demo.probeValue) s.probeReply = ProbeReplyWithValue(*demo.probeValue);
        if (demo.infoSilent) s.infoReply = std::nullopt;
        if (demo.infoReply) s.infoReply = demo.infoReply;
        s.callDuration = demo.callDuration;
    });
    frame.SetFeatureReportLength(demo.featureReportLength);
}

// Appends every event to the record file as it happens, so that a test can read it while the demo runs.
void RecordTo(SimulatedFrame& frame, const std::string& path) {
    auto mutex = std::make_shared<std::mutex>();
    frame.SetObserver([path, mutex](const WireEvent& event) {
        std::lock_guard lock(*mutex);
        std::ofstream(path, std::ios::app) << Describe(event) << '\n';
    });
}

std::shared_ptr<SimulatedFrame> MakeDemoFrame() {
    const DemoSettings& settings = DemoFrameSettings();
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create(SteadyClockMs);
    Configure(*frame, settings);
    if (!settings.recordPath.empty()) RecordTo(*frame, settings.recordPath);
    if (settings.touch == DemoSettings::Touch::MouseButton) FollowDemoFinger(frame);
    return frame;
}

}  // namespace

const DemoSettings& DemoFrameSettings() {
    static const DemoSettings settings = ReadDemoSettings(Environment);
    return settings;
}

SimulatedFrame& DemoFrame() {
    // Never destroyed: worker threads may use it until the process ends.
    static std::shared_ptr<SimulatedFrame>* const frame = new std::shared_ptr<SimulatedFrame>(MakeDemoFrame());
    return **frame;
}
